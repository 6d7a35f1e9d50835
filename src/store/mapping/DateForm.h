#pragma once

// The data file's date form; it lives in util because the backup history below the store keeps
// its dates in the same form.
#include "util/DateForm.h"
