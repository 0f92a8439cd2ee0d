/*
 * Collects the component texts of one value and hands them out again, using two positions.
 * m_inputIndex is the next component to set and doubles as the state: -1 before reset,
 * componentCount() once complete, which nextComponent and toText require. m_outputIndex is the
 * next component to give out. Texts are checked but kept as written, so 1.50 stays 1.50.
 */
#include "framework/ExtPrValueUtilsMultipleValues.h"

#include "framework/ExtPrValueUtils.h"
#include "framework/ExtPrValueUtilsQuaternion.h"
#include "framework/ExtPrValueUtilsVector3D.h"

#include <QStringList>

ExtPrValueUtilsMultipleValues::~ExtPrValueUtilsMultipleValues() = default;

std::unique_ptr<ExtPrValueUtilsMultipleValues> ExtPrValueUtilsMultipleValues::create(int valueType)
{
    std::unique_ptr<ExtPrValueUtilsMultipleValues> value;
    if (valueType == ExtPrValueUtils::Vector3D)
        value = std::make_unique<ExtPrValueUtilsVector3D>();
    else if (valueType == ExtPrValueUtils::Quaternion)
        value = std::make_unique<ExtPrValueUtilsQuaternion>();
    // reset needs the derived class's componentCount, which the base constructor could not call,
    // so it runs here on the finished object.
    if (value)
        value->reset();
    return value;
}

void ExtPrValueUtilsMultipleValues::reset()
{
    m_inputIndex = 0;
    m_outputIndex = 0;
    m_texts = QVector<QString>(componentCount());
}

bool ExtPrValueUtilsMultipleValues::currentComponentName(QString &name) const
{
    if (m_inputIndex < 0 || m_inputIndex >= componentCount())
        return false;
    name = componentName(m_inputIndex);
    return true;
}

bool ExtPrValueUtilsMultipleValues::setFromText(const QString &text)
{
    if (m_inputIndex < 0)
        return false;
    // Empty parts are kept so that "1,,3" still counts as three; its empty middle part is then
    // refused as a number.
    const QStringList parts = text.split(QLatin1Char(','), Qt::KeepEmptyParts);
    const int count = componentCount();
    if (parts.size() != count)
        return false;
    for (int i = 0; i < count; ++i) {
        if (!ExtPrValueUtils::isValidText(componentValueType(i), parts.at(i)))
            return false;
        m_texts[i] = parts.at(i);
    }
    // Marks the value complete and restarts the output, so nextComponent begins again with the
    // first component.
    m_inputIndex = count;
    m_outputIndex = 0;
    return true;
}

bool ExtPrValueUtilsMultipleValues::setNextComponent(const QString &name, const QString &text)
{
    if (m_inputIndex < 0 || m_inputIndex >= componentCount())
        return false;
    // Components are accepted only in their fixed order; a wrong name or text leaves the position
    // unchanged, so the same component can be tried again.
    if (name != componentName(m_inputIndex)
        || !ExtPrValueUtils::isValidText(componentValueType(m_inputIndex), text))
        return false;
    m_texts[m_inputIndex] = text;
    ++m_inputIndex;
    return true;
}

bool ExtPrValueUtilsMultipleValues::nextComponent(QString &name, QString &text)
{
    if (!allComponentsSet() || m_outputIndex >= componentCount())
        return false;
    name = componentName(m_outputIndex);
    text = m_texts.at(m_outputIndex);
    ++m_outputIndex;
    return true;
}

bool ExtPrValueUtilsMultipleValues::toText(QString &text) const
{
    if (!allComponentsSet())
        return false;
    // Room for the parts and the commas between them: "1", "2.5" and "3" need 5 + 2 = 7
    // characters.
    int length = qMax(0, m_texts.size() - 1);
    for (const QString &part : m_texts)
        length += part.size();
    QString joined;
    joined.reserve(length);
    for (int i = 0; i < m_texts.size(); ++i) {
        if (i > 0)
            joined += QLatin1Char(',');
        joined += m_texts.at(i);
    }
    text = joined;
    return true;
}

bool ExtPrValueUtilsMultipleValues::allComponentsSet() const
{
    return m_inputIndex == componentCount();
}
