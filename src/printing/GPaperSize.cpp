/*
 * Reads, stores and recognises the paper setting. choose and forget change the stored value and
 * then send Changed with what Current reports, so followers hear the paper in force and not the
 * requested code.
 */
#include "printing/GPaperSize.h"

#include "core/ErrorGuard.h"
#include "services/CRegistry.h"
#include "services/GApp.h"
#include "wordproc/GTxText.h"

#include <cmath>

namespace GPaperSize {

namespace {

const QString kPaperSizeValue = QStringLiteral("PaperSize");
// A millimetre in twips.
constexpr double kTolerance = 1440 / 25.4;

bool near(double a, double b) { return std::abs(a - b) <= kTolerance; }

// Both sides must match in the same orientation, each within about 56.7 twips: sides off by 50
// pass, one off by 60 fails.
bool isPage(double width, double height, const QSizeF& page)
{
    return (near(width, page.width()) && near(height, page.height()))
        || (near(width, page.height()) && near(height, page.width()));
}

} // namespace

qint32 Current() { return GTxText::UserDefinedPaperSize() == Letter ? Letter : A4; }

// Any code but Letter is stored as A4, so 5 becomes 9. Changed is sent even when the key could not
// be opened.
void choose(qint32 code)
{
    guarded("GPaperSize", "choose", [&] {
        CRegistry registry;
        // A choice made before the settings key exists still lasts.
        if (registry.OpenKey(GApp::RegistryRootKey()) || (GApp::createKey() && registry.OpenKey(GApp::RegistryRootKey())))
            registry.WriteLong(kPaperSizeValue, code == Letter ? Letter : A4);
    });
    emit notifier()->Changed(Current());
}

// Without a settings key there is nothing to remove, and none is created.
void forget()
{
    guarded("GPaperSize", "forget", [&] {
        CRegistry registry;
        if (registry.OpenKey(GApp::RegistryRootKey()))
            registry.RemoveValue(kPaperSizeValue);
    });
    emit notifier()->Changed(Current());
}

QSizeF pageTwips(qint32 code)
{
    return code == Letter ? QSizeF(GTxText::LetterWidth, GTxText::LetterHeight)
                          : QSizeF(GTxText::A4Width, GTxText::A4Height);
}

qint32 codeOfPage(double widthTwips, double heightTwips)
{
    if (isPage(widthTwips, heightTwips, pageTwips(Letter)))
        return Letter;
    if (isPage(widthTwips, heightTwips, pageTwips(A4)))
        return A4;
    return 0;
}

CNotifier* notifier()
{
    // Created at the first call and not deleted here, so connections can rely on one lasting
    // object.
    static CNotifier* const one = new CNotifier;
    return one;
}

} // namespace GPaperSize
