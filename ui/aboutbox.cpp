/*
 * Builds a fixed-size modal box whose widgets are placed by pixel coordinates, without a layout.
 * The constructor creates them, then FormCreate gives the three text labels their sizes. Every
 * widget has the dialog or the panel as its parent, so Qt deletes them all with the dialog.
 */
#include "ui/aboutbox.h"

#include <QApplication>
#include <QFrame>
#include <QLabel>
#include <QPushButton>
#include <QStyle>

TAboutBox::TAboutBox(QWidget* parent) : QDialog(parent) {
  setObjectName("AboutBox");
  setWindowTitle("About Orvane");
  setFixedSize(321, 229);
  setModal(true);

  auto* panel = new QFrame(this);
  panel->setObjectName("Panel1");
  panel->setFrameStyle(QFrame::Panel | QFrame::Raised);
  panel->setGeometry(8, 8, 305, 169);

  auto* logo = new QLabel(panel);
  logo->setObjectName("ProgramIcon");
  logo->setPixmap(QApplication::style()->standardIcon(QStyle::SP_ComputerIcon).pixmap(48, 48));
  logo->setGeometry(8, 8, 65, 57);

  ProductName = new QLabel("Orvane: 2D (3D) ", panel);
  ProductName->setObjectName("ProductName");
  QFont big = ProductName->font();
  big.setPointSize(big.pointSize() + 6);
  big.setBold(true);
  ProductName->setFont(big);
  ProductName->move(88, 16);

  Version = new QLabel("Version 1.0", panel);
  Version->setObjectName("Version");
  Version->move(88, 64);

  Comments = new QLabel("Rocket Trajectory Calculation", panel);
  Comments->setObjectName("Comments");
  Comments->move(8, 104);

  OKButton = new QPushButton("OK", this);
  OKButton->setObjectName("OKButton");
  OKButton->setGeometry(124, 187, 75, 33);
  OKButton->setDefault(true);
  // accept() hides the box and ends an exec() with Accepted.
  connect(OKButton, &QPushButton::clicked, this, &QDialog::accept);

  // Comes last because it dereferences the three labels, which are null until they are created
  // above.
  FormCreate();
}

void TAboutBox::FormCreate() {
  // Fixed heights, no automatic sizing: the product line is two text lines high.
  ProductName->setFixedSize(209, 37);
  Version->setFixedSize(209, 19);
  Comments->setFixedSize(289, 19);
}
