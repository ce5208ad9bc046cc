/*
 * Decodes a list of image files in order on one worker thread and hands each result over once.
 * Worker and callers share the entry list under one mutex; a taker sleeps until its own entry is
 * filled. The list never grows after the start, so references into it stay valid during that wait.
 */
#include "window/image_prefetch.h"

#include <QImageReader>

#include <condition_variable>
#include <mutex>
#include <thread>
#include <vector>

namespace {

struct Entry
{
    QString file;
    QImage image;
    bool read = false;
    bool taken = false;
};

class Prefetcher
{
public:
    // Destroying a std::thread that is still joinable would terminate the program.
    ~Prefetcher() { finish(); }

    void start(const QStringList &files)
    {
        std::lock_guard lock(m_mutex);
        if (m_started)
            return;
        m_started = true;
        m_entries.reserve(files.size());
        for (const QString &file : files)
            m_entries.push_back({file, QImage(), false, false});
        m_thread = std::thread([this] { run(); });
    }

    QImage take(const QString &file)
    {
        std::unique_lock lock(m_mutex);
        for (Entry &entry : m_entries) {
            if (entry.file != file || entry.taken)
                continue;
            m_done.wait(lock, [&entry] { return entry.read; });
            entry.taken = true;
            return std::exchange(entry.image, QImage());
        }
        return QImage();
    }

    void finish()
    {
        // Joined before locking: the worker needs the mutex to finish, so waiting with it held
        // would deadlock.
        if (m_thread.joinable())
            m_thread.join();
        std::lock_guard lock(m_mutex);
        for (Entry &entry : m_entries)
            entry.image = QImage();
    }

private:
    void run()
    {
        for (std::size_t i = 0;; ++i) {
            QString file;
            {
                std::lock_guard lock(m_mutex);
                if (i >= m_entries.size())
                    return;
                file = m_entries[i].file;
            }
            // Decoded without the lock, so finished images can be taken meanwhile.
            QImage image = QImageReader(file).read();
            {
                std::lock_guard lock(m_mutex);
                m_entries[i].image = std::move(image);
                // Set after a failed read too, or its taker would wait forever.
                m_entries[i].read = true;
            }
            // Takers may wait for different entries, so all are woken to check their own.
            m_done.notify_all();
        }
    }

    std::mutex m_mutex;
    std::condition_variable m_done;
    std::vector<Entry> m_entries;
    std::thread m_thread;
    bool m_started = false;
};

Prefetcher &prefetcher()
{
    static Prefetcher instance;
    return instance;
}

} // namespace

namespace ImagePrefetch {

void start(const QStringList &files)
{
    prefetcher().start(files);
}

QImage take(const QString &file)
{
    return prefetcher().take(file);
}

void finish()
{
    prefetcher().finish();
}

} // namespace ImagePrefetch
