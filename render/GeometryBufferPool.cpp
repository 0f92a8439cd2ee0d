/*
 * Packs the vertices and indices of many meshes into shared GL buffers, with one pool for each
 * context share group. A mesh gets its pool from forCurrentContext(), passes its data to add() and
 * keeps the returned Range until it hands it back through remove(). Two Spans per page track the
 * free vertices and indices; add() tries existing pages before making one, and remove() can delete
 * a page once its vertices are all free. The registry and each pool have their own mutex, and GL
 * calls are made only while a context of the pool's group is current.
 */
#include "render/GeometryBufferPool.h"

#include <QMutexLocker>
#include <QOpenGLContext>
#include <QOpenGLFunctions>

#include <algorithm>
#include <atomic>
#include <map>

namespace {

QOpenGLContextGroup *currentShareGroup()
{
    QOpenGLContext *context = QOpenGLContext::currentContext();
    return context ? context->shareGroup() : nullptr;
}

// The raw pointer is just the key and is not followed; the QPointer in the entry tells whether the
// group still lives. A new group may get the address of a dead one, so dead entries must be
// dropped before a look-up.
struct Registry
{
    struct Entry
    {
        QPointer<QOpenGLContextGroup> group;
        std::shared_ptr<GeometryBufferPool> pool;
    };

    QMutex mutex;
    std::map<QOpenGLContextGroup *, Entry> pools;
};

// Never destroyed: pools may still be asked for, or given space back, while statics go at exit.
Registry &registry()
{
    static Registry *const instance = new Registry;
    return *instance;
}

// Counts from 1, because serial 0 marks a null Range. It is atomic since pools of different groups
// make pages under different mutexes.
quint64 nextPageSerial()
{
    static std::atomic<quint64> serial{0};
    return ++serial;
}

} // namespace

GeometryBufferPool::Spans::Spans(int capacity)
    : m_capacity(capacity)
    , m_free{{0, capacity}}
{}

// Cuts the space from the front of the first span that is long enough: with 65536 free from 0,
// take(24) returns 0 and leaves 65512 free from 24.
int GeometryBufferPool::Spans::take(int length)
{
    for (auto span = m_free.begin(); span != m_free.end(); ++span) {
        if (span->length < length)
            continue;
        const int start = span->start;
        span->start += length;
        span->length -= length;
        if (span->length == 0)
            m_free.erase(span);
        return start;
    }
    return -1;
}

// Keeps the spans sorted by start with no two touching: giving back 0..23 while 24..65535 is free
// ends as one span of 65536. Overlaps are not checked, so a stretch must be given back once and
// exactly as it was taken.
void GeometryBufferPool::Spans::give(int start, int length)
{
    if (length <= 0)
        return;
    auto next = std::lower_bound(m_free.begin(), m_free.end(), start, [](const Span &span, int at) {
        return span.start < at;
    });
    next = m_free.insert(next, Span{start, length});
    // Merge with the following span, then with the preceding one.
    const auto after = next + 1;
    // The following span is merged first because erasing it leaves next valid; the merge with the
    // preceding span erases next itself and so must come last.
    if (after != m_free.end() && next->start + next->length == after->start) {
        next->length += after->length;
        m_free.erase(after);
    }
    if (next != m_free.begin()) {
        const auto before = next - 1;
        if (before->start + before->length == next->start) {
            before->length += next->length;
            m_free.erase(next);
        }
    }
}

bool GeometryBufferPool::Spans::isWhole() const
{
    return m_free.size() == 1 && m_free.front().start == 0 && m_free.front().length == m_capacity;
}

GeometryBufferPool::GeometryBufferPool(QOpenGLContextGroup *group)
    : m_shareGroup(group)
{}

GeometryBufferPool::~GeometryBufferPool()
{
    const QMutexLocker locker(&m_mutex);
    // Without a context of the group only the page records go, and no GL call is made.
    if (!isGroupCurrent())
        return;
    while (!m_pages.empty())
        deletePage(m_pages.size() - 1);
}

std::shared_ptr<GeometryBufferPool> GeometryBufferPool::forCurrentContext()
{
    QOpenGLContextGroup *group = currentShareGroup();
    if (!group)
        return nullptr;
    Registry &pools = registry();
    std::shared_ptr<GeometryBufferPool> gone;
    const QMutexLocker locker(&pools.mutex);
    // Pools of groups that went die here, without GL calls: their names went with the group.
    for (auto entry = pools.pools.begin(); entry != pools.pools.end();) {
        if (!entry->second.group) {
            gone = std::move(entry->second.pool);
            entry = pools.pools.erase(entry);
            gone.reset();
        } else {
            ++entry;
        }
    }
    // The sweep above must come first, or a new group at a reused address would be handed the dead
    // group's pool.
    Registry::Entry &entry = pools.pools[group];
    if (!entry.pool) {
        entry.group = group;
        entry.pool.reset(new GeometryBufferPool(group));
    }
    return entry.pool;
}

// Checks everything that can refuse the mesh before taking any space, so a null result leaves the
// bookkeeping unchanged. Indices must be below the mesh's vertex count; this is not checked here.
GeometryBufferPool::Range GeometryBufferPool::add(const QVector<float> &vertexData,
                                                  int floatsPerVertex,
                                                  const QVector<quint16> &indices)
{
    Range range;
    if (floatsPerVertex <= 0 || indices.isEmpty())
        return range;
    // Floats left over after the last full vertex are ignored: 20 floats at 6 each give 3
    // vertices.
    const int vertexCount = vertexData.size() / floatsPerVertex;
    if (vertexCount == 0 || vertexCount > kPageVertices)
        return range;
    const QMutexLocker locker(&m_mutex);
    if (!isGroupCurrent())
        return range;

    Page *page = nullptr;
    int firstVertex = -1;
    int firstIndex = -1;
    // Both parts must fit in the same page of the same vertex size. If the vertices fit but the
    // indices do not, the vertices are given back, or that space would stay lost to the page.
    for (const std::unique_ptr<Page> &candidate : m_pages) {
        if (candidate->floatsPerVertex != floatsPerVertex)
            continue;
        firstVertex = candidate->vertices.take(vertexCount);
        if (firstVertex < 0)
            continue;
        firstIndex = candidate->indices.take(indices.size());
        if (firstIndex >= 0) {
            page = candidate.get();
            break;
        }
        candidate->vertices.give(firstVertex, vertexCount);
    }
    if (!page) {
        // A mesh with more indices than the usual 393,216 gets a page with exactly the index space
        // it needs. Neither take below can then fail, as the vertex count was checked above.
        page = makePage(floatsPerVertex, std::max(int(kPageIndices), indices.size()));
        firstVertex = page->vertices.take(vertexCount);
        firstIndex = page->indices.take(indices.size());
    }

    QVector<quint16> placed(indices.size());
    // Index 5 of a mesh placed at vertex 100 becomes 105. The sum stays within 16 bits because the
    // mesh ends inside a page of 65,536 vertices.
    std::transform(indices.cbegin(), indices.cend(), placed.begin(), [firstVertex](quint16 index) {
        return quint16(index + firstVertex);
    });
    QOpenGLFunctions *gl = QOpenGLContext::currentContext()->functions();
    const GLsizeiptr vertexBytes = GLsizeiptr(floatsPerVertex * sizeof(float));
    gl->glBindBuffer(GL_ARRAY_BUFFER, page->vertexBuffer);
    gl->glBufferSubData(GL_ARRAY_BUFFER,
                        firstVertex * vertexBytes,
                        vertexCount * vertexBytes,
                        vertexData.constData());
    gl->glBindBuffer(GL_ARRAY_BUFFER, 0);
    gl->glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, page->indexBuffer);
    gl->glBufferSubData(GL_ELEMENT_ARRAY_BUFFER,
                        GLintptr(firstIndex * sizeof(quint16)),
                        GLsizeiptr(placed.size() * sizeof(quint16)),
                        placed.constData());
    gl->glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, 0);

    range.page = page->serial;
    range.vertexBuffer = page->vertexBuffer;
    range.indexBuffer = page->indexBuffer;
    range.firstVertex = firstVertex;
    range.vertexCount = vertexCount;
    range.firstIndex = firstIndex;
    range.indexCount = indices.size();
    return range;
}

void GeometryBufferPool::remove(const Range &range)
{
    if (range.isNull())
        return;
    const QMutexLocker locker(&m_mutex);
    for (std::size_t i = 0; i < m_pages.size(); ++i) {
        Page &page = *m_pages[i];
        if (page.serial != range.page)
            continue;
        page.vertices.give(range.firstVertex, range.vertexCount);
        page.indices.give(range.firstIndex, range.indexCount);
        // Free vertices alone prove the page empty, since each range holds at least one vertex.
        // Without a current context the empty page stays in the list and a later add() can fill
        // it.
        if (page.vertices.isWhole() && isGroupCurrent())
            deletePage(i);
        return;
    }
}

int GeometryBufferPool::pageCount() const
{
    const QMutexLocker locker(&m_mutex);
    return int(m_pages.size());
}

bool GeometryBufferPool::isGroupCurrent() const
{
    // The first test matters when the group is gone and no context is current: two null pointers
    // would otherwise compare equal.
    return m_shareGroup && currentShareGroup() == m_shareGroup;
}

// Called with the mutex held and a context of the group current.
GeometryBufferPool::Page *GeometryBufferPool::makePage(int floatsPerVertex, int indexCapacity)
{
    auto page = std::unique_ptr<Page>(new Page{nextPageSerial(),
                                               0,
                                               0,
                                               floatsPerVertex,
                                               Spans(kPageVertices),
                                               Spans(indexCapacity)});
    QOpenGLFunctions *gl = QOpenGLContext::currentContext()->functions();
    gl->glGenBuffers(1, &page->vertexBuffer);
    gl->glGenBuffers(1, &page->indexBuffer);
    gl->glBindBuffer(GL_ARRAY_BUFFER, page->vertexBuffer);
    // Null data reserves the storage without filling it; add() writes each mesh's part later. At 6
    // floats per vertex this is 1,572,864 bytes.
    gl->glBufferData(GL_ARRAY_BUFFER,
                     GLsizeiptr(kPageVertices) * floatsPerVertex * GLsizeiptr(sizeof(float)),
                     nullptr,
                     GL_STATIC_DRAW);
    gl->glBindBuffer(GL_ARRAY_BUFFER, 0);
    gl->glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, page->indexBuffer);
    gl->glBufferData(GL_ELEMENT_ARRAY_BUFFER,
                     GLsizeiptr(indexCapacity) * GLsizeiptr(sizeof(quint16)),
                     nullptr,
                     GL_STATIC_DRAW);
    gl->glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, 0);
    m_pages.push_back(std::move(page));
    // The pointer stays valid when the vector grows, because each page is its own allocation.
    return m_pages.back().get();
}

// Needs the mutex and a context of the group. Later pages move down one index, so a caller must
// not go on with an old index or page reference.
void GeometryBufferPool::deletePage(std::size_t index)
{
    QOpenGLFunctions *gl = QOpenGLContext::currentContext()->functions();
    Page &page = *m_pages[index];
    gl->glDeleteBuffers(1, &page.vertexBuffer);
    gl->glDeleteBuffers(1, &page.indexBuffer);
    m_pages.erase(m_pages.begin() + std::ptrdiff_t(index));
}
