#include "platform/run_time_error.h"

#include <cerrno>

namespace kestro {

int ErrorCodeFromErrno(int error, bool missingFolder) {
  switch (error) {
    case ENOENT: return missingFolder ? kErrorPathNotFound : kErrorFileNotFound;
    case ENOTDIR: return kErrorPathNotFound;
    case EACCES:
    case EPERM: return kErrorAccessDenied;
    case ENOSPC:
    case EDQUOT: return kErrorDiskFull;
    case EROFS: return kErrorWriteProtected;
    case EIO: return kErrorDeviceIo;
    case EMFILE:
    case ENFILE: return kErrorTooManyFiles;
    case ENOMEM: return kErrorOutOfMemory;
    default: return kErrorOther;
  }
}

}  // namespace kestro
