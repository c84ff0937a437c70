#include "platform/dos_disk.h"

// Placeholder until the DOS file layer lands.
namespace kestro {

DosDisk::DosDisk(std::filesystem::path startDirectory) : start_(std::move(startDirectory)) {}
bool DosDisk::Exists(std::string_view) const { return false; }
void DosDisk::Delete(std::string_view) const {}

}  // namespace kestro

namespace kestro {
InputFile::~InputFile() = default;
OutputFile::~OutputFile() = default;
RecordFile::~RecordFile() = default;
}  // namespace kestro
