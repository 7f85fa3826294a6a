#include "arayuz_motoru/arayuz_motoru.h"
#include "arayuz_motoru/uygulama_girisi.h"

#include <QApplication>
#include <QDir>
#include <QEvent>
#include <QLibrary>
#include <QPointer>
#include <QScreen>
#include <QTimer>
#include <QWidget>

#include <cstdio>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace {

constexpr MotorMesaji kKapatmaIstegi = 0x0010; // WM_CLOSE

// Runs the next-frame callback once, after the root view's next paint.
class KareIzleyici : public QObject
{
public:
    void bekle(MotorKareGeriCagrisi geriCagri, void *veri)
    {
        geriCagri_ = geriCagri;
        veri_ = veri;
    }

protected:
    bool eventFilter(QObject *nesne, QEvent *olay) override
    {
        if (olay->type() == QEvent::Paint && geriCagri_) {
            const MotorKareGeriCagrisi geriCagri = geriCagri_;
            void *veri = veri_;
            geriCagri_ = nullptr;
            veri_ = nullptr;
            QTimer::singleShot(0, this, [geriCagri, veri] { geriCagri(veri); });
        }
        return QObject::eventFilter(nesne, olay);
    }

private:
    MotorKareGeriCagrisi geriCagri_ = nullptr;
    void *veri_ = nullptr;
};

} // namespace

struct MotorEklentiKaydedicisi_
{
    std::string ad;
};

struct MotorGorunumu_
{
    QPointer<QWidget> kok;
};

struct Motor_
{
    // QApplication keeps references to argc and argv for its whole life.
    int argc = 0;
    std::vector<QByteArray> argumanlar;
    std::vector<char *> argv;
    std::unique_ptr<QApplication> uygulama;
    KareIzleyici kareIzleyici;
    std::map<std::string, std::unique_ptr<MotorEklentiKaydedicisi_>> kaydediciler;
};

struct MotorGorunumDenetleyicisi_
{
    Motor_ motor;
    MotorGorunumu_ gorunum;

    ~MotorGorunumDenetleyicisi_()
    {
        delete gorunum.kok.data();
        motor.uygulama.reset();
    }
};

namespace {

// The application library is loaded only by an absolute path: a bare name
// would be looked up along the library search path.
QWidget *uygulamayiBaslat(const QString &kutuphaneYolu)
{
    if (kutuphaneYolu.isEmpty() || !QDir::isAbsolutePath(kutuphaneYolu))
        return nullptr;
    // Never unloaded: Qt keeps pointers into the library's code until exit.
    QLibrary kutuphane(kutuphaneYolu);
    auto giris = reinterpret_cast<decltype(&kavrola_uygulama_girisi)>(kutuphane.resolve(kUygulamaGirisiAdi));
    return giris ? giris() : nullptr;
}

} // namespace

extern "C" {

MotorGorunumDenetleyicisiRef MotorGorunumDenetleyicisiOlustur(int genislik, int yukseklik, const MotorProjesi *proje)
{
    if (!proje || !proje->uygulamaKutuphanesi || QCoreApplication::instance())
        return nullptr;

    auto denetleyici = std::make_unique<MotorGorunumDenetleyicisi_>();
    Motor_ &motor = denetleyici->motor;
    motor.argumanlar.push_back(QByteArrayLiteral("kavrola"));
    for (int i = 0; i < proje->girisArgumaniSayisi; ++i)
        motor.argumanlar.push_back(QByteArray(proje->girisArgumanlari[i] ? proje->girisArgumanlari[i] : ""));
    for (QByteArray &a : motor.argumanlar)
        motor.argv.push_back(a.data());
    motor.argv.push_back(nullptr);
    motor.argc = static_cast<int>(motor.argumanlar.size());
    // The application's embedded browser draws with contexts shared with the
    // window's; this must be said before the application exists.
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
    motor.uygulama = std::make_unique<QApplication>(motor.argc, motor.argv.data());

    QWidget *kok = uygulamayiBaslat(QString::fromUtf8(proje->uygulamaKutuphanesi));
    if (!kok)
        return nullptr;
    denetleyici->gorunum.kok = kok;

    const qreal oran = kok->devicePixelRatioF();
    kok->resize(qRound(genislik / oran), qRound(yukseklik / oran));
    kok->installEventFilter(&motor.kareIzleyici);
    kok->winId();
    return denetleyici.release();
}

void MotorGorunumDenetleyicisiYokEt(MotorGorunumDenetleyicisiRef denetleyici)
{
    delete denetleyici;
}

MotorRef MotorGorunumDenetleyicisiMotoru(MotorGorunumDenetleyicisiRef denetleyici)
{
    return denetleyici ? &denetleyici->motor : nullptr;
}

MotorGorunumuRef MotorGorunumDenetleyicisiGorunumu(MotorGorunumDenetleyicisiRef denetleyici)
{
    return denetleyici && denetleyici->gorunum.kok ? &denetleyici->gorunum : nullptr;
}

void MotorGorunumDenetleyicisiYenidenCiz(MotorGorunumDenetleyicisiRef denetleyici)
{
    QWidget *kok = denetleyici ? denetleyici->gorunum.kok.data() : nullptr;
    if (!kok)
        return;
    // A hidden view is drawn off screen, so that its first frame can come
    // before the window that shows it.
    if (kok->isVisible())
        kok->update();
    else
        kok->grab();
}

bool MotorGorunumDenetleyicisiMesajIsle(MotorGorunumDenetleyicisiRef denetleyici, MotorPencereTutamaci, MotorMesaji mesaj,
                                        MotorWParam, MotorLParam, MotorMesajSonucu *sonuc)
{
    QWidget *kok = denetleyici ? denetleyici->gorunum.kok.data() : nullptr;
    if (!kok || mesaj != kKapatmaIstegi)
        return false;
    // The application decides whether the window closes.
    kok->close();
    if (sonuc)
        *sonuc = 0;
    return true;
}

MotorPencereTutamaci MotorGorunumuPenceresi(MotorGorunumuRef gorunum)
{
    if (!gorunum || !gorunum->kok)
        return MotorPencereTutamaci{};
    return static_cast<MotorPencereTutamaci>(gorunum->kok->winId());
}

MotorEklentiKaydedicisiRef MotorEklentiKaydedicisiAl(MotorRef motor, const char *eklentiAdi)
{
    if (!motor || !eklentiAdi)
        return nullptr;
    auto &kaydedici = motor->kaydediciler[eklentiAdi];
    if (!kaydedici)
        kaydedici = std::make_unique<MotorEklentiKaydedicisi_>(MotorEklentiKaydedicisi_{eklentiAdi});
    return kaydedici.get();
}

void MotorSonrakiKareGeriCagrisi(MotorRef motor, MotorKareGeriCagrisi geriCagri, void *veri)
{
    if (motor)
        motor->kareIzleyici.bekle(geriCagri, veri);
}

void MotorSistemYazitipleriniYenidenYukle(MotorRef motor)
{
    if (!motor || !motor->uygulama)
        return;
    // Every widget lays its text out again with the fonts the system has now.
    const auto widgetler = QApplication::allWidgets();
    for (QWidget *w : widgetler) {
        QEvent olay(QEvent::ApplicationFontChange);
        QCoreApplication::sendEvent(w, &olay);
    }
}

unsigned int MotorEkranDpi(MotorEkranTutamaci)
{
    const QScreen *ekran = QCoreApplication::instance() ? QGuiApplication::primaryScreen() : nullptr;
    return ekran ? static_cast<unsigned int>(qRound(96 * ekran->devicePixelRatio())) : 96;
}

void MotorCiktiAkislariniEsitle(void)
{
    // Qt writes through the C streams, which the host has reopened already;
    // what is still buffered goes out now.
    std::fflush(stdout);
    std::fflush(stderr);
}

void MotorGorunumuPencereYap(MotorGorunumuRef gorunum, const char *baslik, int genislik, int yukseklik)
{
    if (!gorunum || !gorunum->kok)
        return;
    gorunum->kok->setWindowTitle(QString::fromUtf8(baslik ? baslik : ""));
    gorunum->kok->resize(genislik, yukseklik);
}

void MotorGorunumuGoster(MotorGorunumuRef gorunum)
{
    if (gorunum && gorunum->kok)
        gorunum->kok->show();
}

int MotorDongusunuCalistir(void)
{
    return QCoreApplication::instance() ? QCoreApplication::exec() : 1;
}

} // extern "C"
