/*
 * Turns the ways a dialogue can end into numbers, and sets a Program's choices directly instead of
 * answering the menu and file questions.
 */
#include "support/kestro_test.h"

#include "common/ways_out.h"
#include "platform/run_time_error.h"

namespace kestro {

int KestroTest::RunDialogue(const std::function<void()>& body) {
  try {
    body();
  } catch (const ProgramEnd& end) {
    return end.status;
  } catch (const InputEnded&) {
    return -2;
  }
  return -1;
}

void KestroTest::Choose(int option, const std::string& gedcomDirectory,
                        const std::string& outputDirectory, const std::string& fileName) {
  program.mainMenuChoice = option;
  program.gedcomDirectory = gedcomDirectory;
  program.outputDirectory = outputDirectory;
  program.selectedFileName = fileName;
  // Directory and name are joined as given: "C:" and "FAM.GED" make "C:FAM.GED".
  program.selectedGedcomFile = fileName.empty() ? "" : gedcomDirectory + fileName;
}

}  // namespace kestro
