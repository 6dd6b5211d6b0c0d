#include "model/errors.h"
#include "model/sample.h"
#include "model/settingsfile.h"
#include "model/textencoding.h"

#include <cstdint>
#include <cstdlib>
#include <string_view>

using namespace ovalith;

// Any bytes either give a sample or one of the two errors of the format; a sample that was read
// is written and read back unchanged.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    Sample sample;
    SampleApplier applier(sample);
    try {
        parseSettings(bytes, applier);
    } catch (const ConversionError&) {
        return 0;
    } catch (const InOutError&) {
        std::abort(); // parsing does no input or output
    }
    if (characterCount(sample.fontName) > Sample::MaxFontNameLength || !isValidUtf8(sample.fontName) ||
        !isValidUtf8(sample.text))
        std::abort();

    Sample again;
    SampleApplier reapplier(again);
    parseSettings(formatSettings(sample), reapplier);
    if (again.fontName != sample.fontName || again.size != sample.size || again.textColor != sample.textColor ||
        again.backgroundColor != sample.backgroundColor || again.text != sample.text)
        std::abort();
    return 0;
}
