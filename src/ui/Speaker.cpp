#include "ui/Speaker.h"

#include <QAudioDevice>
#include <QAudioOutput>
#include <QAudioSink>
#include <QBuffer>
#include <QCoreApplication>
#include <QFileInfo>
#include <QMediaDevices>
#include <QMediaPlayer>
#include <QPointer>
#include <QUrl>

#include <cmath>
#include <numbers>
#include <utility>

namespace Ui
{
namespace
{

constexpr int SampleRate = 44100;

QByteArray BeepSamples()
{
    constexpr double Frequency = 341;
    constexpr int Count = SampleRate / 10;
    constexpr double FadeCount = SampleRate * 0.005; // a tone that starts or ends abruptly clicks
    constexpr double Amplitude = 20000;

    std::vector<int16_t> samples;
    for (int i = 0; i < Count; ++i)
    {
        const double fade = std::min({1.0, i / FadeCount, (Count - i) / FadeCount});
        samples.push_back(int16_t(Amplitude * fade * std::sin(2 * std::numbers::pi * Frequency * i / SampleRate)));
    }
    // Sound servers do not start on less than a buffer's worth.
    samples.resize(SampleRate);
    return {reinterpret_cast<const char*>(samples.data()), qsizetype(samples.size() * sizeof(int16_t))};
}

bool HasAudio()
{
    return !QMediaDevices::defaultAudioOutput().isNull();
}

// Opens the file again each time: when it rewinds or loops by itself, Qt 6.4's player soon falls silent.
void PlayFromStart(QMediaPlayer& player, const QString& path)
{
    player.setSource({});
    player.setSource(QUrl::fromLocalFile(path));
    player.play();
}

// Each sound opens the default output anew, since over months outputs come and go.
class TRealSpeaker : public TSpeaker
{
public:
    void Beep() override
    {
        delete m_Sink;
        if (!HasAudio())
            return;
        QAudioFormat format;
        format.setSampleRate(SampleRate);
        format.setChannelCount(1);
        format.setSampleFormat(QAudioFormat::Int16);
        m_Sink = new QAudioSink(format, QCoreApplication::instance());
        auto* samples = new QBuffer(m_Sink);
        samples->setData(BeepSamples());
        samples->open(QIODevice::ReadOnly);
        m_Sink->start(samples);
    }

    void Play(const QString& path) override
    {
        Stop();
        if (!QFileInfo(path).isFile() || !HasAudio())
            return;
        m_Player = new QMediaPlayer(QCoreApplication::instance());
        m_Player->setAudioOutput(new QAudioOutput(m_Player));
        QObject::connect(
            m_Player, &QMediaPlayer::mediaStatusChanged, m_Player,
            [player = m_Player, path](QMediaPlayer::MediaStatus status) {
                if (status == QMediaPlayer::EndOfMedia)
                    PlayFromStart(*player, path);
            },
            Qt::QueuedConnection);
        PlayFromStart(*m_Player, path);
    }

    void Stop() override
    {
        delete m_Player;
        delete m_Sink;
    }

    bool HasFailed() const override
    {
        return !m_Player || m_Player->error() != QMediaPlayer::NoError ||
               m_Player->mediaStatus() == QMediaPlayer::InvalidMedia;
    }

private:
    QPointer<QAudioSink> m_Sink;
    QPointer<QMediaPlayer> m_Player;
};

TSpeaker* Replacement = nullptr;

} // namespace

TSpeaker* SetSpeaker(TSpeaker* speaker)
{
    return std::exchange(Replacement, speaker);
}

TSpeaker& Speaker()
{
    static TRealSpeaker real;
    return Replacement ? *Replacement : real;
}

} // namespace Ui
