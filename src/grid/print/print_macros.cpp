/*
 * Fills in the macros of page headers and footers. MakeMacroValues sets the values that hold for a
 * whole run and must come first; ApplyPageMacros then adds the page number and replaces the six
 * names one after another through ReplaceMacroText. UsesPagesMacro only looks for the page count's
 * macro.
 */
#include "grid/print/print_macros.h"

#include "grid/print/page_colontitle.h"
#include "platform/date_format.h"

namespace vendrok::grid {

QString TrimmedStringsText(const QStringList& lines)
{
    return lines.join(QChar('\n'));
}

QString ReplaceMacroText(const QString& S, const QString& Pattern, const QString& Value, QChar EscapeChar,
                         int Flags)
{
    // An empty pattern matches without moving pos on, so with rfReplaceAll the loop below would
    // never end.
    if (Pattern.isEmpty())
        return S;
    const Qt::CaseSensitivity cs = (Flags & rfIgnoreCase) ? Qt::CaseInsensitive : Qt::CaseSensitive;
    QString result;
    qsizetype pos = 0;
    while (pos < S.size()) {
        const qsizetype p = S.indexOf(Pattern, pos, cs);
        if (p < 0)
            break;
        result += QStringView(S).mid(pos, p - pos);
        // Only a character inside what is still to be searched escapes.
        const bool escaped = p > pos && S[p - 1] == EscapeChar;
        // With "&" as escape, "&&[Page]" matches at p = 1, S[0] escapes it, and the text comes out
        // unchanged; "&&[PAGE]", matched ignoring case, comes out as "&&[Page]".
        result += escaped ? Pattern : Value;
        pos = p + Pattern.size();
        // An escaped match also counts as the first one.
        if (!(Flags & rfReplaceAll))
            break;
    }
    result += QStringView(S).mid(pos);
    return result;
}

void PageMacros::MakeMacroValues(int pageCount, platform::DateTime now)
{
    const auto& locale = platform::programLocale();
    const QString shortDate = QString::fromStdString(platform::formatDateTime("ddddd", now, locale));
    // The indexes follow PageMacroNames; 0, the page number, is left to ApplyPageMacros.
    values_[1] = shortDate;
    values_[2] = shortDate;
    values_[3] = QString::fromStdString(platform::formatDateTime("dddddd", now, locale));
    values_[4] = QString::fromStdString(platform::formatDateTime("tt", now, locale));
    values_[5] = QString::number(pageCount);
}

QString PageMacros::ApplyPageMacros(const QString& text, int page)
{
    values_[0] = QString::number(page);
    QString out = text;
    for (std::size_t i = 0; i < PageMacroNames.size(); ++i)
        out = ReplaceMacroText(out, QString::fromLatin1(PageMacroNames[i]), values_[i], QChar('&'),
                               rfReplaceAll | rfIgnoreCase);
    return out;
}

bool UsesPagesMacro(const TPageColontitle& header, const TPageColontitle& footer)
{
    const QString pages = QStringLiteral("&[Pages]");
    // An escaped "&&[Pages]" contains the macro too, so it also gives true.
    for (const TPageColontitle* c : {&header, &footer})
        for (const QStringList* text : {&c->LeftText, &c->CenterText, &c->RightText})
            if (TrimmedStringsText(*text).contains(pages, Qt::CaseSensitive))
                return true;
    return false;
}

} // namespace vendrok::grid
