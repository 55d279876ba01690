/*
 * Finds the test font's file through a private fontconfig configuration and remembers the answer
 * for the rest of the process.
 */
#include "support_qt/test_font.h"

#include <fontconfig/fontconfig.h>

#include <memory>

namespace vendrok::test {

// Asks fontconfig for the file of the family itself, never a substitute:
// another face would move every expected pixel.
QString testFontFile()
{
    // The search runs once, on the first call; an empty result is kept too, so a font installed
    // later is not noticed.
    static const QString file = [] {
        FcConfig* config = FcInitLoadConfigAndFonts();
        if (!config)
            return QString();
        const std::unique_ptr<FcConfig, decltype(&FcConfigDestroy)> ownedConfig(config, FcConfigDestroy);
        const std::unique_ptr<FcPattern, decltype(&FcPatternDestroy)> pattern(
            FcNameParse(reinterpret_cast<const FcChar8*>("DejaVu Sans Mono:style=Book")), FcPatternDestroy);
        const std::unique_ptr<FcObjectSet, decltype(&FcObjectSetDestroy)> wanted(
            FcObjectSetBuild(FC_FAMILY, FC_STYLE, FC_FILE, nullptr), FcObjectSetDestroy);
        // FcFontList returns just the fonts that match the pattern, whereas FcFontMatch would
        // offer the nearest one.
        const std::unique_ptr<FcFontSet, decltype(&FcFontSetDestroy)> found(
            FcFontList(config, pattern.get(), wanted.get()), FcFontSetDestroy);
        if (!found)
            return QString();
        for (int i = 0; i < found->nfont; ++i) {
            FcChar8* path = nullptr;
            // The path belongs to the font set, which is freed on return; fromUtf8 copies it
            // before that.
            if (FcPatternGetString(found->fonts[i], FC_FILE, 0, &path) == FcResultMatch && path)
                return QString::fromUtf8(reinterpret_cast<const char*>(path));
        }
        return QString();
    }();
    return file;
}

} // namespace vendrok::test
