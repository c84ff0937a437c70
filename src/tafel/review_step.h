#pragma once
// Where the review goes next: each dialogue of the review returns the step
// that follows it, and the review runs the steps until one ends the program.

namespace kestro {

enum class ReviewStep {
  kDeleteFromTop,       // the delete dialogue after a fresh review screen
  kDeleteAtQuestion,    // the delete dialogue from its question
  kDeleteAtPrompt,      // the delete dialogue from its prompt
  kInterestFromTop,     // the interest-level dialogue after a fresh review screen
  kInterestAtPrompt,    // the interest-level dialogue from its prompt
  kControlMenu,         // the control menu
  kMerge,               // merge another GEDCOM file
  kEstimate,            // estimate the years of the surnames met undated
  kOutput,              // the output options, the writer and the report
};

}  // namespace kestro
