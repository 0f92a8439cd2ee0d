#pragma once

#include <QString>

// The format version of a layout document, "major.minor". A new value is invalid with the
// text "0.0"; a parse that fails leaves it so.
class DocumentVersion
{
public:
    DocumentVersion() = default;
    explicit DocumentVersion(const QString &text) { parse(text); }

    bool parse(const QString &text);

    int majorNumber() const { return m_major; }
    int minorNumber() const { return m_minor; }
    bool isValid() const { return m_valid; }
    QString text() const { return m_text; }

    bool operator==(const DocumentVersion &other) const;
    bool operator!=(const DocumentVersion &other) const { return !(*this == other); }
    bool operator<(const DocumentVersion &other) const;
    bool operator>(const DocumentVersion &other) const { return other < *this; }
    bool operator<=(const DocumentVersion &other) const { return !(other < *this); }
    bool operator>=(const DocumentVersion &other) const { return !(*this < other); }

private:
    int m_major = 0;
    int m_minor = 0;
    bool m_valid = false;
    QString m_text = QStringLiteral("0.0");
};

// Written into every new document.
const DocumentVersion &currentDocumentVersion();
QString currentDocumentVersionText();
// The oldest version that is read.
const DocumentVersion &oldestDocumentVersion();
