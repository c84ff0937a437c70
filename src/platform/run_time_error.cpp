/*
 * Turns system failures into KESTRO's numeric error codes, and codes into a few words.
 * ErrorCodeFromErrno picks the code a RunTimeError carries, and ErrorCodeText names a code for the
 * platform's report. Both are plain switches with no shared state.
 */
#include "platform/run_time_error.h"

#include <cerrno>

namespace kestro {

// The one table from the system's failures to KESTRO's error codes.
const char* ErrorCodeText(int code) {
  // kErrorOther (51) has no case of its own, so it gets the default text, as any code outside the
  // enum does.
  switch (code) {
    case kErrorIllegalArgument: return "argument outside its range";
    case kErrorOverflow: return "overflow";
    case kErrorOutOfMemory: return "out of memory";
    case kErrorOutOfPaper: return "printer out of paper";
    case kErrorFileNotOpen: return "file not open";
    case kErrorFileNotFound: return "file not found";
    case kErrorBadFileMode: return "not a regular file";
    case kErrorFileAlreadyOpen: return "file already open";
    case kErrorDeviceIo: return "device I/O error";
    case kErrorDiskFull: return "disk full";
    case kErrorInputPastEnd: return "input past end of file";
    case kErrorBadFileName: return "loop of symbolic links";
    case kErrorTooManyFiles: return "too many files";
    case kErrorWriteProtected: return "disk write-protected";
    case kErrorDriveNotReady: return "drive not ready";
    case kErrorMediaFailure: return "disk media error";
    case kErrorAccessDenied: return "access denied";
    case kErrorPathNotFound: return "path not found";
    case kErrorArchiveRefused: return "GEDCOM archive refused";
    default: return "other failure";
  }
}

// Several errno values share one code, so the mapping cannot be reversed: EACCES, EPERM, EISDIR,
// ETXTBSY and EBUSY all give 75.
int ErrorCodeFromErrno(int error, bool missingFolder) {
  switch (error) {
    // ENOENT alone depends on the caller: missingFolder true gives 76 instead of 53.
    case ENOENT: return missingFolder ? kErrorPathNotFound : kErrorFileNotFound;
    case ENOTDIR: return kErrorPathNotFound;
    case ELOOP: return kErrorBadFileName;
    case EACCES:
    case EPERM:
    case EISDIR:
    case ETXTBSY:
    case EBUSY: return kErrorAccessDenied;
    case ENOSPC:
    case EDQUOT:
    case EFBIG: return kErrorDiskFull;
    case EROFS: return kErrorWriteProtected;
    case EIO: return kErrorDeviceIo;
    case ENXIO:
    case ENODEV:
    case ENOMEDIUM: return kErrorDriveNotReady;
    case EMFILE:
    case ENFILE: return kErrorTooManyFiles;
    // Too long a name gives 51, the same as the default.
    case ENAMETOOLONG: return kErrorOther;
    case ENOMEM: return kErrorOutOfMemory;
    default: return kErrorOther;
  }
}

}  // namespace kestro
