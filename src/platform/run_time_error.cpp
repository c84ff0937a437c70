#include "platform/run_time_error.h"

#include <cerrno>

namespace kestro {

// The one table from the system's failures to KESTRO's error codes.
int ErrorCodeFromErrno(int error, bool missingFolder) {
  switch (error) {
    case ENOENT: return missingFolder ? kErrorPathNotFound : kErrorFileNotFound;
    case ENOTDIR:
    case ELOOP: return kErrorPathNotFound;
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
    case ENAMETOOLONG: return kErrorBadFileName;
    case ENOMEM: return kErrorOutOfMemory;
    default: return kErrorOther;
  }
}

}  // namespace kestro
