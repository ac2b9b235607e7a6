#pragma once

#include "textfit.h"

// A control's last fitted text, fitted again only when its text or its box
// changes. Shared text is the same text: no need to compare megabytes.
class FitCache
{
public:
    template <typename Fit> const FittedText &get(const QString &text, QSize size, Fit fit)
    {
        if (!m_text.isSharedWith(text) || m_size != size) {
            m_fitted = fit();
            m_text = text;
            m_size = size;
        }
        return m_fitted;
    }

private:
    FittedText m_fitted;
    QString m_text;
    QSize m_size;
};
