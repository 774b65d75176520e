#include "platform/ooxml/ZipWriter.h"

#include <zip.h>

#include <ctime>

#include "platform/automation/AutomationError.h"
#include "platform/ooxml/PackageErrors.h"
#include "platform/ooxml/ZipReader.h"

namespace platform::ooxml {
namespace {

[[noreturn]] void RaiseWriteError(zip_error_t* error) {
  automation::Raise(
      automation::err::kPathFileAccessError, std::string(kErrorSource),
      std::string("The package could not be written (") + zip_error_strerror(error) + ")");
}

// 1980-01-01 00:00 local time: the zip format's first date, whatever the time zone.
std::time_t FirstZipDate() {
  std::tm date{};
  date.tm_year = 80;
  date.tm_mday = 1;
  date.tm_isdst = -1;
  return std::mktime(&date);
}

}  // namespace

ZipWriter::ZipWriter() {
  zip_error_t error;
  zip_error_init(&error);
  output_ = zip_source_buffer_create(nullptr, 0, 0, &error);
  if (!output_) RaiseWriteError(&error);
  archive_ = zip_open_from_source(output_, ZIP_TRUNCATE, &error);
  if (!archive_) {
    zip_source_free(output_);
    RaiseWriteError(&error);
  }
  zip_source_keep(output_);  // the archive holds one reference, the writer another
  zip_error_fini(&error);
}

ZipWriter::~ZipWriter() {
  if (archive_) zip_discard(archive_);
  zip_source_free(output_);
}

void ZipWriter::Added(long long index, zip_source* source) {
  if (index < 0) {
    zip_source_free(source);
    RaiseWriteError(zip_get_error(archive_));
  }
}

void ZipWriter::CopyStored(const ZipReader& reader, std::size_t index) {
  const ZipEntry& entry = reader.entries().at(index);
  // From offset 0 with length -1 libzip hands the compressed bytes over as they are.
  zip_source_t* source = zip_source_zip(archive_, reader.archive(), index, 0, 0, -1);
  if (!source) RaiseWriteError(zip_get_error(archive_));
  const zip_int64_t added = zip_file_add(archive_, entry.name.c_str(), source, ZIP_FL_ENC_GUESS);
  Added(added, source);
  // A stored entry stays stored rather than being deflated on the way.
  if (entry.stored && zip_set_file_compression(archive_, added, ZIP_CM_STORE, 0) < 0)
    RaiseWriteError(zip_get_error(archive_));
}

void ZipWriter::Add(std::string_view name, std::string_view bytes) {
  zip_source_t* source = zip_source_buffer(archive_, bytes.data(), bytes.size(), 0);
  if (!source) RaiseWriteError(zip_get_error(archive_));
  const std::string entryName(name);
  const zip_int64_t added = zip_file_add(archive_, entryName.c_str(), source, ZIP_FL_ENC_GUESS);
  Added(added, source);
  const auto index = static_cast<zip_uint64_t>(added);
  if (zip_set_file_compression(archive_, index, ZIP_CM_DEFLATE, kCompressionLevel) < 0 ||
      zip_file_set_mtime(archive_, index, FirstZipDate(), 0) < 0)
    RaiseWriteError(zip_get_error(archive_));
}

std::string ZipWriter::Finish() {
  if (zip_close(archive_) < 0) RaiseWriteError(zip_get_error(archive_));
  archive_ = nullptr;
  zip_stat_t stat;
  zip_stat_init(&stat);
  if (zip_source_stat(output_, &stat) < 0 || !(stat.valid & ZIP_STAT_SIZE) ||
      zip_source_open(output_) < 0)
    RaiseWriteError(zip_source_error(output_));
  std::string bytes(stat.size, '\0');
  std::uint64_t done = 0;
  while (done < stat.size) {
    const zip_int64_t read = zip_source_read(output_, bytes.data() + done, stat.size - done);
    if (read <= 0) break;
    done += static_cast<std::uint64_t>(read);
  }
  zip_source_close(output_);
  if (done != stat.size) RaiseWriteError(zip_source_error(output_));
  return bytes;
}

}  // namespace platform::ooxml
