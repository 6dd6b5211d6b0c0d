// Reading and writing the settings file with large sample texts: the times at 256 KiB, 1 MiB and
// 4 MiB show whether both grow linearly with the text. The reader takes files up to 1 MiB, so it is
// timed up to that, and with a gibibyte file, which it refuses once it has read 1 MiB.
#include "model/sample.h"
#include "model/settingsfile.h"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <fcntl.h>
#include <stdexcept>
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

// The file is of the named size, its text a little shorter.
void readSettings(benchmark::State& state) {
    const auto bytes = static_cast<std::size_t>(state.range(0));
    const std::size_t otherLines = ovalith::formatSettings(largeSample(0)).size();
    SettingsFolder folder;
    if (!ovalith::writeSettingsFile(folder.path(), largeSample(bytes - otherLines))) {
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

// A valid start and sparse text after it up to the named size.
void readOversizedSettings(benchmark::State& state) {
    const auto bytes = static_cast<off_t>(state.range(0));
    SettingsFolder folder;
    const std::string start = "DejaVu Sans\r\n160\r\nclBlack\r\nclWhite\r\n";
    const int fd = open(folder.path().c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    const bool made = fd >= 0 && write(fd, start.data(), start.size()) == static_cast<ssize_t>(start.size()) &&
                      ftruncate(fd, bytes) == 0;
    if (fd >= 0)
        close(fd);
    if (!made) {
        state.SkipWithError("cannot make the oversized file");
        return;
    }
    for (auto _ : state) {
        ovalith::Sample sample;
        ovalith::SampleApplier applier(sample);
        try {
            ovalith::readSettingsFile(folder.path(), applier);
            state.SkipWithError("the oversized file was read");
            return;
        } catch (const std::runtime_error& refused) {
            benchmark::DoNotOptimize(refused.what());
        }
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) *
                            static_cast<std::int64_t>(ovalith::MaxSettingsFileBytes));
}

constexpr std::int64_t KiB = 1024;
constexpr std::int64_t LargestRead = static_cast<std::int64_t>(ovalith::MaxSettingsFileBytes);

} // namespace

BENCHMARK(writeSettings)->Arg(256 * KiB)->Arg(1024 * KiB)->Arg(4096 * KiB)->Unit(benchmark::kMillisecond);
BENCHMARK(readSettings)->Arg(256 * KiB)->Arg(LargestRead)->Unit(benchmark::kMillisecond);
BENCHMARK(readOversizedSettings)->Arg(1024 * 1024 * KiB)->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
