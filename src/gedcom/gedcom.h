#pragma once
// The doorway of gedcom/: what the options share about GEDCOM
// files. The input (the open file with its line reader) and the line rules,
// the search for plain lines, the state table with its place-ending memo, the
// month text, and the Soundex code of a surname.
#include "gedcom/gedcom_input.h"
#include "gedcom/gedcom_reader.h"
#include "gedcom/month_text.h"
#include "gedcom/soundex.h"
#include "gedcom/state_table.h"
