#pragma once

#include <QImage>
#include <QObject>
#include <QSize>
#include <QString>

#include <condition_variable>
#include <mutex>
#include <optional>
#include <thread>

// Reads the preview's background picture away from the user-interface
// thread and fits it into the body as TBackgroundImage paints it (aspect
// ratio kept, the bitmap resizer's area filter). A JPEG at least twice the
// fitted size in both directions is decoded reduced inside the codec, at
// 1/2, 1/4 or 1/8: the largest reduction that still leaves it at least the
// fitted size, so the area filter still only shrinks it. That costs a
// fraction of a full decode and fits to nearly the same pixels.
//
// One worker thread serves the requests. A request replaces one that has
// not started yet, and only the newest request's picture is delivered, so
// that a run of theme switches never waits for pictures nobody looks at
// any more.
class TBackgroundLoader : public QObject
{
    Q_OBJECT

public:
    explicit TBackgroundLoader(QObject *AParent = nullptr);
    // Waits for the picture being read, if any; nothing more is delivered.
    ~TBackgroundLoader() override;

    // Reads APath for a body of ABody. Loaded follows on this object's
    // thread unless another Request or Cancel comes first.
    void Request(const QString &APath, QSize ABody);
    // Nothing requested so far is delivered any more.
    void Cancel();

    // One request's work, on the calling thread: the picture in APath (a
    // regular file) fitted to ABody, or as decoded when ABody is empty; null
    // when the file cannot be read or holds no picture. An opaque picture
    // comes in Format_RGB32, any other in Format_ARGB32_Premultiplied.
    static QImage Load(const QString &APath, QSize ABody);
    // How much the codec reduces a picture of APicture that is painted at
    // AFitted: 1, 2, 4 or 8.
    static int Reduction(QSize APicture, QSize AFitted);

Q_SIGNALS:
    // The newest request's picture, fitted; null when its file is no picture.
    void Loaded(const QString &APath, QSize ABody, const QImage &AFitted);

private:
    struct TRequest
    {
        quint64 Serial = 0;
        QString Path;
        QSize Body;
    };

    void Work(std::stop_token AStop);

    // The serial of the newest Request or Cancel; used on this object's
    // thread only.
    quint64 FNewest = 0;
    std::mutex FLock;
    std::condition_variable_any FWake;
    std::optional<TRequest> FPending; // guarded by FLock
    std::jthread FWorker;             // last: starts once the rest is in place
};
