#pragma once

#include <QtGlobal>

// How a dispatch travels by e-mail, as the format dialog answers.
enum EEmailFormat : qint32 {
    // The dialog was closed without its OK button: nothing is sent.
    emailFormatNone = 0,
    // Résumé and cover letter in the body, formatted (not offered in the dialog).
    emailFormatBodyFormatted = 1,
    // Résumé and cover letter in the body as plain text.
    emailFormatBodyPlainText = 2,
    // Résumé attached as PDF, cover letter in the body, formatted.
    emailFormatPdfResumeFormattedLetter = 3,
    // Résumé attached as PDF, cover letter in the body as plain text.
    emailFormatPdfResumePlainLetter = 4,
    // Both documents attached as RTF.
    emailFormatBothRtf = 5,
    // Both documents attached as PDF (the preselected choice).
    emailFormatBothPdf = 6,
};
