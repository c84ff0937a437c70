#pragma once
// The one failure that ends work: every run-time failure of KESTRO (file,
// directory, printer, console colour, arithmetic) travels as a RunTimeError to
// the one handler of the program shell, never back to its caller.

namespace kestro {

// The numeric error codes shown on the error screen.
enum ErrorCode : int {
  kErrorIllegalArgument = 5,   // argument outside its range (colour, cut length)
  kErrorOverflow = 6,          // integer result outside the 16-bit range
  kErrorOutOfMemory = 7,
  kErrorOutOfPaper = 27,
  kErrorOther = 51,            // any other failure reported by the system
  kErrorFileNotOpen = 52,
  kErrorFileNotFound = 53,
  kErrorBadFileMode = 54,      // a name held by a folder, FIFO, device or socket, not a file
  kErrorFileAlreadyOpen = 55,
  kErrorDeviceIo = 57,
  kErrorDiskFull = 61,
  kErrorInputPastEnd = 62,
  kErrorBadFileName = 64,      // a name that leads into a loop of symbolic links
  kErrorTooManyFiles = 67,
  kErrorWriteProtected = 70,
  kErrorDriveNotReady = 71,
  kErrorMediaFailure = 72,
  kErrorAccessDenied = 75,
  kErrorPathNotFound = 76,
  kErrorArchiveRefused = 81,  // a GEDCOM archive (.GDZ) that cannot be read
};

struct RunTimeError {
  int code;
};

// Thrown by the console when script input ends while a key is awaited.
struct InputEnded {};

// Thrown by the console at its next write or key read, and by a disk call
// that a signal interrupted or that would start after one, once an
// interrupt, hang-up or terminate signal arrived.
struct SignalReceived {
  int signal;
};

// A few words naming the failure of an error code, for the platform's own
// report; "other failure" for a code outside the table.
const char* ErrorCodeText(int code);

// Maps an errno value to its error code; `missingFolder` selects 76 over 53
// for ENOENT when a folder on the way is missing.
int ErrorCodeFromErrno(int error, bool missingFolder = false);

}  // namespace kestro
