// What playing an animation costs in the preview box, against the way the box played one before:
// a movie that decoded every frame at full size on every pass, each frame scaled smoothly where
// it was painted. Each benchmark shows a 750 x 200 box, plays the animation through its first
// pass, then plays on; an iteration is as long as one pass should take. Beside the time, it
// reports the CPU seconds the whole process spent per second of playing (cpu_per_s), the frames
// painted per second (frames_per_s), and the CPU seconds of the first pass (first_pass_cpu_s),
// which decodes every frame at full size either way.
#include <benchmark/benchmark.h>

#include <time.h>

#include <QBuffer>
#include <QByteArray>
#include <QElapsedTimer>
#include <QEvent>
#include <QEventLoop>
#include <QImage>
#include <QMovie>
#include <QPainter>
#include <QTimer>
#include <QWidget>
#include <map>
#include <utility>

#include "app/picture_box.h"
#include "support/made_gif.h"

namespace {

constexpr int kFrames = 30;
constexpr int kDelayCs = 10; // ten frames a second
constexpr int kPassMs = kFrames * kDelayCs * 10;
const QSize kBoxSize(750, 200);

// Made once per size: a 3000 x 3000 one takes a few seconds.
const QByteArray& animation(int width, int height)
{
    static std::map<std::pair<int, int>, QByteArray> made;
    QByteArray& bytes = made[{width, height}];
    if (bytes.isEmpty()) {
        bytes = QByteArray::fromStdString(
            carousel::test_support::made_gif(width, height, kFrames, kDelayCs));
    }
    return bytes;
}

double processCpuSeconds()
{
    timespec now{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
    return double(now.tv_sec) + double(now.tv_nsec) * 1e-9;
}

// The box as it played animations before.
class FullSizeMovieBox : public QWidget {
public:
    explicit FullSizeMovieBox(const QByteArray& bytes) : m_bytes(bytes)
    {
        m_buffer.setBuffer(&m_bytes);
        m_buffer.open(QIODevice::ReadOnly);
        m_movie.setDevice(&m_buffer);
        connect(&m_movie, &QMovie::frameChanged, this, [this] { update(); });
        m_movie.start();
    }
    QImage currentImage() const { return m_movie.currentImage(); }

protected:
    void paintEvent(QPaintEvent* /*event*/) override
    {
        const QImage image = m_movie.currentImage();
        QSize drawn = image.size();
        if (drawn.width() > width() || drawn.height() > height()) {
            drawn = drawn.scaled(size(), Qt::KeepAspectRatio);
        }
        const QPoint corner((width() - drawn.width()) / 2, (height() - drawn.height()) / 2);
        QPainter painter(this);
        painter.setRenderHint(QPainter::SmoothPixmapTransform);
        painter.drawImage(QRect(corner, drawn), image);
    }

private:
    QByteArray m_bytes;
    QBuffer m_buffer;
    QMovie m_movie; // last, so that it goes before the buffer it reads
};

class PaintCounter : public QObject {
public:
    int paints = 0;

protected:
    bool eventFilter(QObject* /*watched*/, QEvent* event) override
    {
        if (event->type() == QEvent::Paint) {
            ++paints;
        }
        return false;
    }
};

// The number of the frame that `box` shows, read from the block in its middle.
template <typename Box>
int frameShown(const Box& box)
{
    const QImage image = box.currentImage();
    if (image.isNull()) {
        return -1;
    }
    return carousel::test_support::made_gif_frame(
        image.pixel(image.width() / 2, image.height() / 2) & 0xffffff);
}

// Runs the event loop until `box` shows the first frame of its second pass.
template <typename Box>
void playFirstPass(const Box& box)
{
    QEventLoop loop;
    QTimer look;
    int last = -1;
    QObject::connect(&look, &QTimer::timeout, &loop, [&] {
        const int frame = frameShown(box);
        if (frame >= 0 && frame < last) {
            loop.quit();
        }
        last = frame;
    });
    look.start(5);
    loop.exec();
}

void playFor(int milliseconds)
{
    QEventLoop loop;
    QTimer::singleShot(milliseconds, &loop, &QEventLoop::quit);
    loop.exec();
}

// Shows `box`, plays its animation through the first pass, whose CPU time counts from
// `firstPassStart`, and measures the passes after it.
template <typename Box>
void play(benchmark::State& state, Box& box, double firstPassStart)
{
    PaintCounter counter;
    box.installEventFilter(&counter);
    box.show();
    playFirstPass(box);
    const double firstPassCpu = processCpuSeconds() - firstPassStart;

    counter.paints = 0;
    QElapsedTimer wall;
    wall.start();
    const double cpuStart = processCpuSeconds();
    for (auto _ : state) {
        playFor(kPassMs);
    }
    const double cpu = processCpuSeconds() - cpuStart;
    const double seconds = double(wall.nsecsElapsed()) * 1e-9;
    state.counters["cpu_per_s"] = cpu / seconds;
    state.counters["frames_per_s"] = counter.paints / seconds;
    state.counters["first_pass_cpu_s"] = firstPassCpu;
    box.removeEventFilter(&counter);
}

void picture_box(benchmark::State& state, int width, int height)
{
    const QByteArray& bytes = animation(width, height);
    const double start = processCpuSeconds();
    carousel::PictureBox box;
    box.resize(kBoxSize);
    box.setPicture(bytes);
    play(state, box, start);
}

void full_size_movie(benchmark::State& state, int width, int height)
{
    const QByteArray& bytes = animation(width, height);
    const double start = processCpuSeconds();
    FullSizeMovieBox box(bytes);
    box.resize(kBoxSize);
    play(state, box, start);
}

void configure(benchmark::internal::Benchmark* benchmark)
{
    benchmark->Iterations(3)->Repetitions(3)->UseRealTime()->MeasureProcessCPUTime()->Unit(
        benchmark::kMillisecond);
}

BENCHMARK_CAPTURE(picture_box, gif_3000x3000_30_frames, 3000, 3000)->Apply(configure);
BENCHMARK_CAPTURE(full_size_movie, gif_3000x3000_30_frames, 3000, 3000)->Apply(configure);
BENCHMARK_CAPTURE(picture_box, gif_1920x600_30_frames, 1920, 600)->Apply(configure);
BENCHMARK_CAPTURE(full_size_movie, gif_1920x600_30_frames, 1920, 600)->Apply(configure);

} // namespace
