#include "platform/program_replacement.h"

#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <string>

#include "platform/run_time_error.h"

namespace kestro {

void ReplaceProgram(const DosDisk& disk, std::string_view dosName) {
  std::string path = disk.Find(dosName).string();
  if (::access(path.c_str(), F_OK) != 0) throw RunTimeError{ErrorCodeFromErrno(errno)};
  // The converter works in drive C:, which need not be where KESTRO started.
  if (::chdir(disk.startDirectory().c_str()) != 0) throw RunTimeError{ErrorCodeFromErrno(errno)};
  // Whatever stdio still holds would be lost with this process image.
  std::fflush(nullptr);
  char* const arguments[] = {path.data(), nullptr};
  ::execv(path.c_str(), arguments);
  throw RunTimeError{ErrorCodeFromErrno(errno)};
}

}  // namespace kestro
