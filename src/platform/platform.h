#pragma once
// The doorway of platform/: the only code that talks to the operating system.
#include "platform/console.h"
#include "platform/cp437.h"
#include "platform/disk_files.h"
#include "platform/dos_disk.h"
#include "platform/run_time_error.h"
#include "platform/screen.h"
#include "platform/signals.h"
#include "platform/utf8.h"
