#pragma once

#include <QSharedPointer>

class ExtPrBaseObj;

// How far a search for a component goes (the value travels in the mode argument).
enum SearchMode {
    SearchNormal = 0,   // own components, members holding the requester, then upwards
    SearchOwnOnly = 1,  // own components only
    SearchUpward = 2,   // own components, then upwards without descending
    SearchInMember = 3, // inside a descent: own components, members, relay target
};

// Finds the component of a type id for the object of a requester id.
class Searcher
{
public:
    virtual ~Searcher() = default;
    virtual QSharedPointer<ExtPrBaseObj> search(int componentTypeId,
                                                int requesterId = 0,
                                                int mode = SearchNormal)
        = 0;
};
