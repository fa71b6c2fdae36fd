#include "model/tablerebuild.h"

#include <array>
#include <cmath>
#include <filesystem>
#include <vector>

#include "model/dragtable.h"
#include "model/errors.h"
#include "model/globals.h"
#include "model/textformat.h"
#include "model/thrusttable.h"
#include "model/windprofile.h"

namespace fs = std::filesystem;

namespace {

std::string folderOf(const std::string& file) {
  if (file.empty()) return std::string();
  return fs::path(file).parent_path().string();
}

// Trunc(BurnTime / TimeStep), refused when it is no usable step count.
int burnSteps(const TMotorRec& m, double timeStep, int motorNumber) {
  const double q = std::trunc(m.BurnTime / timeStep);
  if (!std::isfinite(q) || q < -2147483648.0 || q > 2147483647.0)
    throw orvane::RangeError("Motor " + std::to_string(motorNumber) +
                             ": the burning time divided by the time step is out of range");
  return static_cast<int>(q);
}

// The time step at which each motor slot's table was sampled when it came
// with the opened project ("**"): there is no file to resample it from, so a
// later change of the time step must carry the table over itself.
std::array<double, kMaxRecords + 1> embeddedThrustStep{};

// Resamples a table taken at fromStep to toStep, linearly between samples,
// over the same burning time; the total impulse follows the new table.
void resampleThrust(TMotorRec& m, double fromStep, double toStep, int motorNumber) {
  const double n = std::nearbyint(m.BurnTime / toStep);
  if (!std::isfinite(n) || n < 0 || n > kThrustSamples - 1)
    throw orvane::RangeError("Motor " + std::to_string(motorNumber) +
                             ": the burning time divided by the time step is out of range");
  const int steps = static_cast<int>(n);
  std::array<double, kThrustSamples> from = m.Thrust;
  const auto sample = [&](int i) {
    return i >= 0 && i < kThrustSamples ? from[static_cast<size_t>(i)] : 0.0;
  };
  for (int j = 0; j < kThrustSamples; ++j) {
    double v = 0;
    // Past the old table's end there is no thrust; the position there can
    // exceed any int (a tiny old step), so it is never converted.
    const double x = j * toStep / fromStep;
    if (j <= steps && x < kThrustSamples) {
      const int i = static_cast<int>(std::floor(x));
      const double f = x - i;
      v = sample(i) * (1 - f) + sample(i + 1) * f;
    }
    m.Thrust[static_cast<size_t>(j)] = v;
  }
  double impulse = 0;
  for (int j = 0; j < steps; ++j)
    impulse += (m.Thrust[static_cast<size_t>(j)] + m.Thrust[static_cast<size_t>(j) + 1]) / 2;
  m.TotalImpulse = toStep * impulse;
}

// The step an embedded table was sampled at, when it cannot be the
// project's: its impulse, the sum of its samples times the step, must come
// to the motor's total impulse within the rounding of its end samples (a
// table saved through its last nonzero sample, or integrated by trapezoids,
// still fits). 0: the table fits the project's step, or no step fits it.
double embeddedTableStep(const TMotorRec& m, double timeStep) {
  double sum = 0, first = 0, last = 0;
  for (int j = 0; j < kThrustSamples; ++j) {
    const double v = m.Thrust[static_cast<size_t>(j)];
    if (v == 0) continue;
    if (sum == 0) first = v;
    sum += v;
    last = v;
  }
  if (!(sum > 0) || !std::isfinite(sum) || !(m.TotalImpulse > 0) || !(timeStep > 0)) return 0;
  const auto fits = [&](double step) {
    const double slack = (std::abs(first) + std::abs(last)) * step + 1e-9 * m.TotalImpulse;
    return std::abs(sum * step - m.TotalImpulse) <= slack;
  };
  if (fits(timeStep)) return 0;
  // The step that gives the table its impulse, as a time step field would
  // hold it when that fits as well.
  const double exact = m.TotalImpulse / sum;
  const double typed = std::nearbyint(exact * 1e6) / 1e6;
  const double from = typed > 0 && fits(typed) ? typed : exact;
  if (!std::isfinite(from) || from == timeStep || !fits(from)) return 0;
  return from;
}

}  // namespace

std::vector<std::string> OpenProjectNotes;

std::string ResolveDataFile(const std::string& name, const std::string& projectFolder) {
  std::string n = name;
  for (char& ch : n)
    if (ch == '\\') ch = '/';
  const fs::path p(n);
  if (p.is_absolute() || projectFolder.empty()) return n;
  std::error_code ec;
  const fs::path beside = fs::path(projectFolder) / p;
  if (fs::is_regular_file(beside, ec)) return beside.string();
  return n;
}

namespace {

// opened: the tables come straight from the project file, so the steps of a
// project opened before say nothing about them.
void rebuildTables(ProjectConfig& cfg, const std::string& projectFolder, bool opened,
                   std::vector<std::string>* notes) {
  if (cfg.WindFromFile && cfg.WindProfileFileName != "**") {
    // Wind type "File" whose file dialog was cancelled or whose file was
    // refused: there is no file to read again, and ": cannot open the file"
    // would not say so.
    if (cfg.WindProfileFileName.empty())
      throw orvane::OrvaneError(
          "The wind is taken from a file, but no wind profile file has been read: "
          "choose one in the initial settings or set the wind to Constant");
    orvane::WindProfileData wind =
        orvane::ReadWindProfileFile(ResolveDataFile(cfg.WindProfileFileName, projectFolder));
    cfg.WindProfileComment = wind.comment;
    cfg.NewWindProfile = std::move(wind);
  }

  for (size_t k = 0; k < cfg.Motors.size(); ++k) {
    TMotorRec& m = cfg.Motors[k];
    if (m.MotorType == 2 && m.ThrustFileName != "**") {
      // The record keeps the name as the project gave it.
      const std::string name = m.ThrustFileName;
      m.ThrustFileName = ResolveDataFile(name, projectFolder);
      try {
        orvane::ReadThrustFile(m, cfg.TimeStep, cfg.Latitude);
      } catch (...) {
        m.ThrustFileName = name;
        throw;
      }
      m.ThrustFileName = name;
    }
    if (m.MotorType == 2 && m.ThrustFileName == "**") {
      // A time step edited by hand in the file leaves the table at its own.
      const double from = opened ? embeddedTableStep(m, cfg.TimeStep) : embeddedThrustStep[k + 1];
      if (from > 0 && from != cfg.TimeStep) {
        resampleThrust(m, from, cfg.TimeStep, static_cast<int>(k) + 1);
        if (notes)
          notes->push_back("Motor " + std::to_string(k + 1) + ": thrust table resampled from the time step " +
                           orvane::formatFixed(from, 8, 6) + " s to " +
                           orvane::formatFixed(cfg.TimeStep, 8, 6) + " s");
      }
    }
    if (m.MotorType == 0 || m.MotorType == 1)
      orvane::BuildThrustTable(m, m.MotorType, burnSteps(m, cfg.TimeStep, static_cast<int>(k) + 1),
                               cfg.TimeStep, cfg.Latitude);
  }

  for (TStageRec& s : cfg.Stages) {
    if (s.DragType == 2) {
      if (s.DragFileName != "**") {
        const std::string name = s.DragFileName;
        s.DragFileName = ResolveDataFile(name, projectFolder);
        try {
          orvane::ReadDragFile(s);
        } catch (...) {
          s.DragFileName = name;
          throw;
        }
        s.DragFileName = name;
      }
    } else if (s.DragType == 1) {
      orvane::BuildDragTable(s, 1);
    } else if (s.DragType == 0) {
      orvane::BuildDragTable(s, 0);
    }
  }
  cfg.CurrentMotorIndex = static_cast<int>(cfg.Motors.size());
  cfg.CurrentStageIndex = static_cast<int>(cfg.Stages.size());
}

}  // namespace

void RebuildTables(ProjectConfig& cfg, const std::string& projectFolder) {
  rebuildTables(cfg, projectFolder, false, nullptr);
}

void FillArrays() {
  using namespace Globals;
  ProjectConfig cfg = CaptureProject();
  RebuildTables(cfg, folderOf(ProjectFileName));
  // Only the tables and what the readers set change; the records stay the
  // same objects, so references held elsewhere stay valid.
  if (cfg.NewWindProfile) orvane::CommitWindProfile(*cfg.NewWindProfile);
  for (size_t k = 0; k < cfg.Motors.size(); ++k) embeddedThrustStep[k + 1] = cfg.TimeStep;
  for (size_t k = 0; k < cfg.Motors.size(); ++k) *Motors[k + 1] = std::move(cfg.Motors[k]);
  for (size_t k = 0; k < cfg.Stages.size(); ++k) *Stages[k + 1] = std::move(cfg.Stages[k]);
  SelectCurrentMotor();
  SelectCurrentStage();
}

int OpenProject() {
  ProjectConfig cfg = CaptureProject();
  if (!ReadProjectFile(Globals::ProjectFileName, cfg)) return -1;
  std::vector<std::string> notes;
  rebuildTables(cfg, folderOf(Globals::ProjectFileName), true, &notes);
  const double step = cfg.TimeStep;
  CommitProject(std::move(cfg));
  embeddedThrustStep.fill(step);
  OpenProjectNotes = std::move(notes);
  return 0;
}
