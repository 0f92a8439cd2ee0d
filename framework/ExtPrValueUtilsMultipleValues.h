#pragma once

#include <QString>
#include <QVector>

#include <memory>

// A value of several named components (a 3D vector, a quaternion) that the document reader
// and writer handle one component at a time. Reading sets the components in their fixed
// order, then gives the whole text; writing takes the whole text, then gives out the
// components in order. A call that returns false sets nothing, except that a failed
// setFromText may leave the component texts before the refused one replaced.
class ExtPrValueUtilsMultipleValues
{
public:
    virtual ~ExtPrValueUtilsMultipleValues();

    // A new, reset value for type 8 (vector) or 9 (quaternion); null for any other code.
    static std::unique_ptr<ExtPrValueUtilsMultipleValues> create(int valueType);

    virtual void reset();
    virtual bool currentComponentName(QString &name) const;
    virtual bool setFromText(const QString &text);
    virtual bool setNextComponent(const QString &name, const QString &text);
    virtual bool nextComponent(QString &name, QString &text);
    virtual bool toText(QString &text) const;
    virtual QString componentName(int index) const = 0;
    virtual int componentValueType(int index) const = 0;
    virtual int componentCount() const = 0;

protected:
    ExtPrValueUtilsMultipleValues() = default;

private:
    bool allComponentsSet() const;

    int m_inputIndex = -1;
    int m_outputIndex = 0;
    QVector<QString> m_texts;
};
