// The package's edition is updated by the system's package manager: no version
// of it is ever on trial.
#include "app/update_trial_start.h"

CUpdateTrialCount::CUpdateTrialCount() = default;

CStartHealthWatch::CStartHealthWatch() = default;

CStartHealthWatch::~CStartHealthWatch() = default;

void CStartHealthWatch::RunEnded(int) {}
