#pragma once

#include "widgets/html/CPictureTableLoader.h"

// The loader of the help page: the page comes with the next tip of the day in its
// placeholders, and its two background pictures from the program's resources. The tip is
// taken when the loader is made, so the tips go round the same whether the page is laid
// out then or at its first showing.
class CBrowserHelpLoader : public CPictureTableLoader {
public:
    CBrowserHelpLoader();

    void Create(HtmlView* browser) override;
    // The help page with the tip and its author written in (accents as HTML entities).
    static QString helpPage(const QString& tipText, const QString& tipAuthor);

private:
    QString m_tipText;
    QString m_tipAuthor;
};
