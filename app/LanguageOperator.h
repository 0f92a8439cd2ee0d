#pragma once

#include <QObject>
#include <QStringList>

// The languages that have a translation file, for the settings dialog. The list is read once,
// at construction; choosing a language only changes the setting, which takes effect at the
// next start.
class LanguageOperator : public QObject
{
    Q_OBJECT
    Q_PROPERTY(QStringList langNameList READ langNameList NOTIFY langListChanged)
    Q_PROPERTY(int langIndex READ langIndex WRITE setLangIndex NOTIFY langListChanged)

public:
    explicit LanguageOperator(QObject *parent = nullptr);
    ~LanguageOperator() override;

    QStringList langNameList() const { return m_names; }
    QStringList langCodeList() const { return m_codes; }
    int langIndex() const;
    // An index outside the list is ignored.
    void setLangIndex(int index);

    void loadLanguageList();

signals:
    void langListChanged();

private:
    void scanFolder(const QString &folder);

    QStringList m_names;
    QStringList m_codes;
};
