#pragma once

#include <QString>
#include <memory>

class CLabelPainter;
class CStringPainter;
class CTextStyle;
class IRichLabel;

// Cuts a rich label's bracket markup into text runs and tags. Tags ("[b]", "[color=red]",
// "[url=help]", "[list]", "[*]" ... closed by "[/name]") change the style in force; each run
// gets a string painter with a copy of it. Tag text is lower-cased, link targets included.
// The first run after a "[/list]" (directly or one tag later) starts at the left margin; a
// run right after a plain "[list]" allows that again. "[lb]" is a literal "[" (see
// GString::escapeLabelMarkup), joined to the text around it.
class CMarkupParser {
public:
    // "[]", CR LF and a lone CR each become LF.
    static QString normalise(const QString& caption);

    // A new label painter bound to the label, with one string painter per run.
    std::shared_ptr<CLabelPainter> parseCaption(IRichLabel& control, const QString& caption);
    void processStartTag(IRichLabel& control, const QString& tag, const QString& previousTag,
                         CTextStyle& style);
    void processEndTag(IRichLabel& control, const QString& tag, const QString& previousTag,
                       CTextStyle& style);
    std::shared_ptr<CStringPainter> makeStringPainter(IRichLabel& control, const QString& text,
                                                      const QString& currentTag,
                                                      const QString& previousTag,
                                                      const CTextStyle& style);

private:
    bool m_listEnded = false;
};
