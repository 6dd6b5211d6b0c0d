#pragma once

#include "model/sample.h"
#include "model/samplereceiver.h"

#include <cstddef>
#include <string>
#include <string_view>

namespace ovalith {

// The automatic settings file, relative to the current folder.
inline constexpr const char* AutomaticSettingsFile = "ovalith.ini";

// The most a settings file may hold before its end (or its byte 26): far more than any sample the
// user can type, and little enough to read and show at once. A longer file is refused whole.
inline constexpr std::size_t MaxSettingsFileBytes = std::size_t{1} << 20;

// Writes font name, size, text colour, background colour and text, each line ended by CR LF.
// The old file is replaced only once the new one is complete, where a new file can take its place;
// otherwise (a folder the user may not write, a sticky folder, a file with other names) it is
// written in place, with room for a longer text claimed before any old byte is overwritten and a
// shorter one ended by a byte 26 until the file is cut to its length, so a save killed or failing at
// any step leaves a file that reads as the old or the new sample. New files that earlier saves into
// the folder left behind (killed, or failing to remove them) are removed.
// Returns false, silently, when the file cannot be created; throws InOutError when writing fails.
bool writeSettingsFile(const std::string& path, const Sample& sample);

// Whether the writer makes its new file without a name first, named only once it is complete (the
// default). Off, it takes the way of file systems that make no such files: a named new file from
// the start, which a killed program leaves behind.
void setUnnamedTemporaryFiles(bool enabled);

// Delivers the five values to the receiver in file order. Returns false, silently, when the file
// cannot be opened (missing, a folder, not a regular file, not readable); throws InOutError or
// ConversionError, leaving the values before the fault applied. The file is read before any value
// is applied, so a failed read, and a file longer than MaxSettingsFileBytes, applies nothing.
bool readSettingsFile(const std::string& path, SampleReceiver& receiver);

// The file's bytes for a sample, and the reading of such bytes; the two functions above add the
// file handling around them, the bound on a file's length included.
std::string formatSettings(const Sample& sample);
void parseSettings(std::string_view bytes, SampleReceiver& receiver);

} // namespace ovalith
