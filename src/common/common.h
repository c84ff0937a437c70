#pragma once
// The doorway of common/: console prompts, case folding, number forms, the
// GEDCOM line reader, program state and the ways out.
#include "common/program.h"
#include "common/prompts.h"
#include "common/ways_out.h"
#include "platform/platform.h"
