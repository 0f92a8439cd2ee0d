#pragma once

#include <QMutex>
#include <QPointer>
#include <QVector>
#include <qopengl.h>

#include <memory>
#include <vector>

class QOpenGLContextGroup;

// The vertices and indices of the plain meshes of one share group, kept together in a few
// large buffers ("pages") so that a frame points the vertex attributes at them once and each
// mesh draw is a range of one index buffer: the software rasteriser validates the vertex
// arrays anew for every draw whose arrays changed, and that cost more than most draws.
//
// A page holds at most 65,536 vertices, so that 16-bit indices address it; a mesh's indices
// are stored offset to where its vertices lie in the page. Space is found first-fit and given
// back when a mesh goes.
//
// The GL names are made in a render step with a context of the group current, and deleted
// only while one is: a page that runs empty then goes at once; without such a context only
// the bookkeeping changes and the names are left to the group, which deletes them with its
// last context. The bookkeeping is behind a mutex: meshes may go on another thread than the
// one that draws. GL functions are taken from the context current at each call, since a
// context of the group may go while the group stays.
class GeometryBufferPool
{
public:
    static constexpr int kPageVertices = 65536;
    static constexpr int kPageIndices = 6 * 65536;

    // Where one mesh lies. A null page means nothing is allocated.
    struct Range
    {
        quint64 page = 0; // serial number of the page, never reused
        GLuint vertexBuffer = 0;
        GLuint indexBuffer = 0;
        int firstVertex = 0;
        int vertexCount = 0;
        int firstIndex = 0;
        int indexCount = 0;

        bool isNull() const { return page == 0; }
    };

    ~GeometryBufferPool();

    GeometryBufferPool(const GeometryBufferPool &) = delete;
    GeometryBufferPool &operator=(const GeometryBufferPool &) = delete;

    // The pool of the current context's share group, made on first use; null without a
    // current context. It lives as long as the group.
    static std::shared_ptr<GeometryBufferPool> forCurrentContext();

    // Uploads the vertices (floatsPerVertex floats each) and indices, which name vertices of
    // this mesh from 0. A null range when the mesh has no vertices or indices, or more than a
    // page holds. Needs a context of the group current.
    Range add(const QVector<float> &vertexData,
              int floatsPerVertex,
              const QVector<quint16> &indices);
    // Gives the space back; deletes a page that runs empty when a context of the group is
    // current. Any thread, with or without a context.
    void remove(const Range &range);

    QOpenGLContextGroup *shareGroup() const { return m_shareGroup.data(); }
    int pageCount() const;

private:
    struct Span
    {
        int start;
        int length;
    };

    // First-fit space of one kind in a page, free spans in order and merged with neighbours.
    class Spans
    {
    public:
        explicit Spans(int capacity);
        int take(int length); // -1 when no free span is long enough
        void give(int start, int length);
        bool isWhole() const;

    private:
        int m_capacity;
        std::vector<Span> m_free;
    };

    struct Page
    {
        quint64 serial;
        GLuint vertexBuffer;
        GLuint indexBuffer;
        int floatsPerVertex;
        Spans vertices;
        Spans indices;
    };

    explicit GeometryBufferPool(QOpenGLContextGroup *group);

    bool isGroupCurrent() const;
    Page *makePage(int floatsPerVertex, int indexCapacity);
    void deletePage(std::size_t index);

    QPointer<QOpenGLContextGroup> m_shareGroup;
    mutable QMutex m_mutex;
    std::vector<std::unique_ptr<Page>> m_pages;
};
