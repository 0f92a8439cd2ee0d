#pragma once

#include <QString>

// Small tests of document paths for the file commands: whether a file may be edited, only
// read or overwritten, whether two paths name one file, and where a document's lock file
// lies. No state; safe on any thread.

// folder/.~name.~ beside the document, name being the file name without its last suffix.
// Derived from the resolved path, so that every spelling of one document (links, relative
// forms) gets the one lock file; the absolute path when the document does not exist yet.
QString lockFilePath(const QString &path);

// True when nothing exists at the path (nothing is created); otherwise whether the file opens
// for appending, which asks for write access without touching its contents.
bool canOpenForAppend(const QString &path);

// The last component of the path.
QString fileNameOf(const QString &path);

// The toolkit's tests consult the file's permissions here, so a single check is the full one.
bool isReadableFile(const QString &path);
bool isReadOnlyFile(const QString &path);

// Resolved paths compared with letter case respected: file systems here tell case apart, and a
// link must not make one document look like two. Absolute paths for files that do not exist.
bool isSameFile(const QString &a, const QString &b);
