#pragma once
// The doorway of match/: option 6, Tiny Tafels read tolerantly and matched
// against yours, and the match report.
#include "match/match_report.h"
#include "match/match_rules.h"
#include "match/match_run.h"
#include "match/tafel_reader.h"
