// Reading and writing the settings file with large sample texts: the times at 256 KiB, 1 MiB and
// 4 MiB show whether both grow linearly with the text.
#include "model/sample.h"
#include "model/settingsfile.h"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <string>
#include <unistd.h>

namespace {

// Lines of mixed ASCII and umlauts ended by CR LF, as a pasted long text is kept, padded to the size.
std::string sampleText(std::size_t bytes) {
    const std::string line =
        "Franz jagt im komplett verwahrlosten Taxi quer durch Bayern: \xC3\xA4\xC3\xB6\xC3\xBC "
        "0123456789\r\n";
    std::string text;
    text.reserve(bytes + line.size());
    while (text.size() + line.size() <= bytes)
        text += line;
    text.append(bytes - text.size(), 'x');
    return text;
}

ovalith::Sample largeSample(std::size_t bytes) {
    ovalith::Sample sample;
    sample.fontName = "DejaVu Sans";
    sample.size = 160;
    sample.text = sampleText(bytes);
    return sample;
}

class SettingsFolder {
public:
    SettingsFolder() {
        char pattern[] = "/tmp/ovalith-bench-XXXXXX";
        m_folder = mkdtemp(pattern) ? pattern : "/tmp";
        m_path = m_folder + "/ovalith.ini";
    }
    ~SettingsFolder() {
        unlink(m_path.c_str());
        rmdir(m_folder.c_str());
    }
    const std::string& path() const { return m_path; }

private:
    std::string m_folder;
    std::string m_path;
};

void writeSettings(benchmark::State& state) {
    const auto bytes = static_cast<std::size_t>(state.range(0));
    const ovalith::Sample sample = largeSample(bytes);
    SettingsFolder folder;
    for (auto _ : state)
        benchmark::DoNotOptimize(ovalith::writeSettingsFile(folder.path(), sample));
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) * static_cast<std::int64_t>(bytes));
}

void readSettings(benchmark::State& state) {
    const auto bytes = static_cast<std::size_t>(state.range(0));
    SettingsFolder folder;
    if (!ovalith::writeSettingsFile(folder.path(), largeSample(bytes))) {
        state.SkipWithError("cannot write the settings file");
        return;
    }
    for (auto _ : state) {
        ovalith::Sample sample;
        ovalith::SampleApplier applier(sample);
        benchmark::DoNotOptimize(ovalith::readSettingsFile(folder.path(), applier));
        benchmark::DoNotOptimize(sample.text.data());
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) * static_cast<std::int64_t>(bytes));
}

constexpr std::int64_t KiB = 1024;

} // namespace

BENCHMARK(writeSettings)->Arg(256 * KiB)->Arg(1024 * KiB)->Arg(4096 * KiB)->Unit(benchmark::kMillisecond);
BENCHMARK(readSettings)->Arg(256 * KiB)->Arg(1024 * KiB)->Arg(4096 * KiB)->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
