// Feeds a font file's bytes through the checks the program opens a file with and, when they take it,
// paints the character map and a sample box in its first family once, offscreen, as the main window
// would: no input may crash FreeType, Qt's painter or the program's own code.
#include "platform/fonts/fontfiles.h"
#include "ui/widgets/charactermap.h"
#include "ui/widgets/displayfont.h"
#include "ui/widgets/glyphguard.h"

#include <QApplication>
#include <QFile>
#include <QPlainTextEdit>
#include <QTemporaryDir>

#include <cstddef>
#include <cstdint>
#include <cstdlib>

namespace {

// Offscreen, with the DejaVu families alone installed and fontconfig's cache in the build tree.
void startApplication() {
    static int argc = 1;
    static char name[] = "fontfile_fuzzer";
    static char* argv[] = {name, nullptr};
    static QApplication* application = [] {
        qputenv("QT_QPA_PLATFORM", "offscreen");
        qputenv("FONTCONFIG_FILE", OVALITH_FUZZ_FONTS);
        qputenv("XDG_CACHE_HOME", OVALITH_FUZZ_CACHE);
        qputenv("XDG_RUNTIME_DIR", OVALITH_FUZZ_CACHE);
        return new QApplication(argc, argv);
    }();
    (void)application;
}

const QString Sample = QStringLiteral("Enter text here / Hier Text eingeben");

void paintIn(const QString& family) {
    ovalith::ui::CharacterMap map;
    map.setFont(ovalith::ui::honestFont(family, 12));
    map.resize(400, 250);
    map.fill();
    map.grab();

    QPlainTextEdit box;
    new ovalith::ui::GlyphGuard(&box);
    box.setPlainText(Sample);
    box.setFont(ovalith::ui::honestFont(family, 20));
    box.resize(596, 191);
    box.grab();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    startApplication();
    static QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("font"));
    {
        QFile file(path);
        if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) ||
            file.write(reinterpret_cast<const char*>(data), static_cast<qint64>(size)) !=
                static_cast<qint64>(size))
            std::abort();
    }
    const ovalith::platform::OpenedFontFile opened =
        ovalith::platform::openFontFile(path, ovalith::ui::charactersOf(Sample));
    // A file is either added with a family or refused with a message.
    if (opened.families.isEmpty() && opened.error.isEmpty())
        std::abort();
    if (!opened.families.isEmpty())
        paintIn(opened.families.first());
    ovalith::platform::closeFontFile(opened);
    return 0;
}
