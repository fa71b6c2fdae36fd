/*
 * Creates, selects and frees the motor, stage and parachute records through templates shared by
 * the three lists. Records are added and removed at the end of a list, so slots 1 to count stay
 * filled without gaps. Creating a record does not designate it; a select call has to follow.
 */
#include "model/globals.h"

namespace Globals {

void SetProgramDirectory(const std::string& dir) {
  ProgramDirectory = dir;
  // The empty test comes first because back() on an empty string is undefined; an empty dir
  // becomes "/".
  if (ProgramDirectory.empty() || ProgramDirectory.back() != '/') ProgramDirectory += '/';
  MotorDirectory = ProgramDirectory + "motor";
  AerodynDirectory = ProgramDirectory + "aerodyn";
  WindDirectory = ProgramDirectory + "wind";
  ProjectDirectory = ProgramDirectory + "projects";
  MapDirectory = ProgramDirectory + "maps";
}

namespace {

template <class Rec, class List>
bool newRecord(List& list, int& count) {
  if (count < 0 || count >= kMaxRecords) return false;
  // The count rises after the allocation, so a throwing make_unique leaves the list unchanged.
  // With a count of 2 the record goes into slot 3.
  list[static_cast<size_t>(count) + 1] = std::make_unique<Rec>();
  ++count;
  return true;
}

template <class Rec, class List>
void selectLast(List& list, int count, Rec*& current) {
  if (count >= 1 && count <= kMaxRecords) current = list[static_cast<size_t>(count)].get();
}

template <class Rec, class List>
void freeLast(List& list, int& count, Rec*& current) {
  if (count < 1 || count > kMaxRecords) return;
  auto& slot = list[static_cast<size_t>(count)];
  // Compared while the slot still holds the address; a reference to a lower slot is kept.
  if (current == slot.get()) current = nullptr;
  slot.reset();
  --count;
}

template <class List>
void freeAll(List& list, int& count) {
  // Covers all five slots whatever the count says.
  for (int i = kMaxRecords; i >= 1; --i) list[static_cast<size_t>(i)].reset();
  count = 0;
}

}  // namespace

bool NewMotor() {
  if (!newRecord<TMotorRec>(Motors, MotorCount)) return false;
  // MotorCount is already raised here, so it indexes the new motor.
  Motors[static_cast<size_t>(MotorCount)]->PropellantWeight = -2;
  return true;
}
bool NewStage() { return newRecord<TStageRec>(Stages, StageCount); }
bool NewParachute() { return newRecord<TParaRec>(Parachutes, ParachuteCount); }

void SelectCurrentMotor() { selectLast(Motors, MotorCount, CurrentMotor); }
void SelectCurrentStage() { selectLast(Stages, StageCount, CurrentStage); }
void SelectCurrentParachute() { selectLast(Parachutes, ParachuteCount, CurrentParachute); }

void FreeLastMotor() { freeLast(Motors, MotorCount, CurrentMotor); }
void FreeLastStage() { freeLast(Stages, StageCount, CurrentStage); }
void FreeLastParachute() { freeLast(Parachutes, ParachuteCount, CurrentParachute); }

void ClearProject() {
  freeAll(Motors, MotorCount);
  freeAll(Parachutes, ParachuteCount);
  freeAll(Stages, StageCount);
  CurrentMotor = nullptr;
  CurrentStage = nullptr;
  CurrentParachute = nullptr;
}

}  // namespace Globals

const char* EventKindName(int32_t kind) {
  switch (kind) {
    case kEventInitial:
      return "Initial settings";
    case kEventNone:
      return "None";
    case kEventStop:
      return "Stop";
    case kEventParachute:
      return "Parachute";
    case kEventStage:
      return "Stage Separation";
    case kEventMotor:
      return "Motor";
    // An unknown kind gives an empty string, not null, so callers can append the result.
    default:
      return "";
  }
}
