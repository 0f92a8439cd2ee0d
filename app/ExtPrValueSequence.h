#pragma once

#include "app/DocumentVersion.h"
#include "app/ExtPrValueStructureDesign.h"
#include "app/ValueSequenceEntry.h"

#include <QString>
#include <QVector>

#include <memory>
#include <vector>

class ExtObject;
class ExtPrValueUtilsMultipleValues;

// Converts between the object tree and a flat list of tag entries, following one schema
// table. Writing: reset, buildFromObject, rewind, next until EventEnd, finishOutput. Reading:
// reset, beginInput, nextExpected / setLeafText / skipOptional / closeRepeat as the input
// gives them, endInput; then applyTo puts the values on the object tree.
//
// Between the two sides a vector or quaternion is one entry with its components joined by
// ","; towards XML it is an element with one child per component. Every operation answers
// with false or an error code and throws nothing; the Error flag is sticky until reset, and a
// failed call may leave the entry list half built.
class ExtPrValueSequence
{
public:
    using Entry = ValueSequenceEntry;

    enum SequenceFlags : int {
        Error = 1,
        Input = 2,
        OutputReady = 4,
        InputEnded = 8,
        InLeaf = 0x10,
        WholeValues = 0x20,
    };

    enum ExpectCode : int {
        ExpectError = 0,
        ExpectEnd = 1,
        ExpectChild = 2,
        ExpectList = 3,
        ExpectNextInstance = 4,
        ExpectClose = 5,
        ExpectLeaf = 6,
    };

    enum EventCode : int {
        EventError = 0,
        EventEnd = 1,
        EventOpen = 2,
        EventClose = 5,
        EventLeaf = 6,
    };

    // An element opened on the input side.
    struct InTag
    {
        virtual ~InTag() = default;
        int row = -1;
        int depth = 0;
        int flags = 0;
        QString name;
    };

    ExtPrValueSequence();
    virtual ~ExtPrValueSequence();

    ExtPrValueSequence(const ExtPrValueSequence &) = delete;
    ExtPrValueSequence &operator=(const ExtPrValueSequence &) = delete;

    void reset(int tableIndex, const DocumentVersion &version);

    bool beginInput();
    ExpectCode nextExpected(QString &name);
    bool setLeafText(const QString &name, const QString &text);
    bool skipOptional();
    bool closeRepeat();
    bool endInput();

    bool buildFromObject(ExtObject *obj);

    bool rewind();
    EventCode next(QString &name, QString &text);
    bool finishOutput();

    // For reading the instances of a repeated element on several threads: right after
    // nextExpected gave ExpectList, or between instances, a fork is a sequence in this state
    // without entries. Instances read into forks in document order, whose entries are then
    // appended in that order, give the entries that reading them here gives. Null when the
    // state allows no fork.
    std::unique_ptr<ExtPrValueSequence> forkInstances() const;
    void appendEntries(std::vector<std::unique_ptr<ExtPrValueSequence>> &&forks);
    // Asks every field's value type of the table once, so that forks only read what is known;
    // false when one is not known.
    bool resolveValueTypes() const;

    bool applyTo(ExtObject *obj);
    // The entries of the element at the output position (for a leaf: that entry alone).
    ValueSequenceEntries elementEntries() const;

    int flags() const { return m_flags; }
    bool hasError() const { return (m_flags & Error) != 0; }
    const ValueSequenceEntries &entries() const { return m_entries; }
    const ExtPrValueStructureDesign &design() const { return m_design; }

private:
    bool canTakeInput() const;
    bool canGiveOutput() const;
    bool walk(ExtObject *obj);
    bool walkBundle(ExtObject *obj);
    bool apply(ExtObject *obj);
    bool valueTypeKnown(int componentType, int accessor, int &valueType);

    int m_flags = 0;
    ValueSequenceEntries m_entries;
    ExtPrValueStructureDesign m_design;
    int m_outputPosition = -1;
    QVector<InTag> m_openElements;
    std::unique_ptr<ExtPrValueUtilsMultipleValues> m_splitter;
};
