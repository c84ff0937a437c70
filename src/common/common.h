#pragma once
// The doorway of common/: console prompts, typed-line fields, case folding,
// number forms, program state with its cleanup list, and the ways out.
#include "common/fields.h"
#include "common/number_forms.h"
#include "common/program.h"
#include "common/prompts.h"
#include "common/typing_slip.h"
#include "common/unicode_line.h"
#include "common/ways_out.h"
#include "platform/platform.h"
