#include "yardimci_ortam.h"

#include "bilesenler/kapanis_sorusu.h"
#include "bilesenler/tiklama/pencere_duzeni.h"
#include "bilesenler/yukleniyor.h"
#include "yardimci_basma.h"
#include "yardimci_sikisma.h"

#include <QAbstractButton>
#include <QCoro/QCoroTask>
#include <QElapsedTimer>
#include <QLabel>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QSettings>
#include <QTcpServer>
#include <QTest>
#include <QTimer>
#include <QWindow>

namespace {

// A request's wait in a test: while the fake service holds answers back,
// the line is slow for as long as the test needs and not silent, so the wait
// starts again until they go. A test that edits while a save travels would
// otherwise see the save time out after the client's 15 s, which a loaded
// machine reaches sooner. The time the fake service spent making answers in
// the test's own process is a remote machine's: the wait goes on by as much
// (a list of a hundred thousand boards takes seconds to make, many more on
// a loaded machine).
class OrtamBekcisi : public ApiBekcisi
{
public:
    explicit OrtamBekcisi(const SahteSunucu &sunucu)
        : sunucu_(sunucu)
    {
        zamanlayici_.setSingleShot(true);
        QObject::connect(&zamanlayici_, &QTimer::timeout, this, [this] {
            const qint64 sunucuda = sunucu_.islemeSuresi() - sunucuda_;
            sunucuda_ += sunucuda;
            if (sunucu_.tutulanYanitlar() > 0)
                zamanlayici_.start();
            else if (sunucuda > 0)
                zamanlayici_.start(int(sunucuda));
            else if (doldu)
                doldu();
        });
    }

    void kur(std::chrono::milliseconds sure) override
    {
        sunucuda_ = sunucu_.islemeSuresi();
        zamanlayici_.start(sure);
    }

private:
    const SahteSunucu &sunucu_;
    QTimer zamanlayici_;
    qint64 sunucuda_ = 0;
};

} // namespace

const QString EkranOrtami::yonetici = QStringLiteral("kemal.aydin");
const QString EkranOrtami::yoneticiSifresi = QStringLiteral("Yonetici.2024");
const QString EkranOrtami::ogretmen = QStringLiteral("zeynep.sahin");
const QString EkranOrtami::ogretmenSifresi = QStringLiteral("Ogretmen.2024");

MeslektasIstemcisi::MeslektasIstemcisi(SahteSunucu &sunucu, const QString &kullaniciId)
    : istemci_({QUrl(sunucu.adres())})
{
    istemci_.anahtarAyarla(sunucu.oturumAc(kullaniciId.toStdString()));
}

SahteSunucu::Json MeslektasIstemcisi::yaz(const QString &yontem, const QString &yol, const SahteSunucu::Json &govde)
{
    QCoro::Task<Json> istek = yontem == QLatin1String("DELETE") ? istemci_.delete_(yol)
        : yontem == QLatin1String("PUT")                        ? istemci_.put(yol, govde)
        : yontem == QLatin1String("PATCH")                      ? istemci_.patch(yol, govde)
        : yontem == QLatin1String("GET")                        ? istemci_.get(yol)
                                                                : istemci_.post(yol, govde);
    SahteSunucu::Json cevap;
    bool bitti = false;
    [](QCoro::Task<Json> g, SahteSunucu::Json &c, bool &b) -> QCoro::Task<> {
        try {
            c = co_await std::move(g);
        } catch (const std::exception &h) {
            qWarning("meslektaşın isteği geri çevrildi: %s", h.what());
        }
        b = true;
    }(std::move(istek), cevap, bitti);
    [&] { QTRY_VERIFY(bitti); }();
    return cevap;
}

EkranOrtami::EkranOrtami(std::optional<QStringList> adresler)
{
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, dizin.path());
    QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, dizin.path());
    QSettings(QStringLiteral("Kavrola"), QStringLiteral("Kavrola")).clear();

    sunucu.dinle();
    QList<QUrl> taban;
    for (const QString &a : adresler.value_or(QStringList{QStringLiteral("{sunucu}")})) {
        QString adres = a;
        taban << QUrl(adres.replace(QStringLiteral("{sunucu}"), sunucu.adres()));
    }
    ApiIstemcisi::Sureler sureler;
    sureler.bekci = [this](const QUrl &) { return std::make_unique<OrtamBekcisi>(sunucu); };
    istemci_ = std::make_unique<ApiIstemcisi>(taban, sureler);
    depo_ = std::make_unique<BellekGizliDeposu>();
    oturum_ = std::make_unique<Oturum>(
        *istemci_, *depo_, [] { return sabitMetin(QStringLiteral("TEST-PC (Windows bilgisayar programı)")); },
        [] { return sabitMetin(QStringLiteral("1.0.0+1")); });
    oturum_->beklemeAyarla([](std::chrono::milliseconds) -> QCoro::Task<> { co_return; });
    depo = depo_.get();
    oturum = oturum_.get();
    // The hand starts away from every window: where an earlier test's last
    // press left the pointer, this test's window would open under a pointer
    // that rests there, and what its load puts there would be no target.
    QWindow kenar;
    kenar.setGeometry(-400, -400, 10, 10);
    QTest::mouseMove(&kenar, QPoint(5, 5));
}

EkranOrtami::EkranOrtami(BuyukOkul)
    : EkranOrtami()
{
    sunucu.buyukOkulYukle();
}

EkranOrtami::~EkranOrtami()
{
    kapsam.reset();
    // Late answers and deferred deletions land before the services go.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

SurenIstekler::SurenIstekler()
{
    QCoreApplication::instance()->installEventFilter(this);
}

SurenIstekler::~SurenIstekler() = default;

bool SurenIstekler::eventFilter(QObject *nesne, QEvent *olay)
{
    // The reply is not a reply yet while it is being made: it is looked at
    // when counted.
    if (olay->type() == QEvent::ChildAdded && qobject_cast<QNetworkAccessManager *>(nesne))
        yanitlar_.append(static_cast<QChildEvent *>(olay)->child());
    return false;
}

int SurenIstekler::sayi()
{
    yanitlar_.removeIf([](const QPointer<QObject> &y) {
        const auto *yanit = qobject_cast<const QNetworkReply *>(y.data());
        return !yanit || yanit->isFinished();
    });
    return int(yanitlar_.size());
}

void sakinlesene(const EkranOrtami &o, SurenIstekler &suren, QWidget *pencere, const Sakinlik &s)
{
    QElapsedTimer toplam, sakin;
    toplam.start();
    sakin.start();
    qsizetype son = -1;
    while (toplam.elapsed() < s.enFazlaMs) {
        QTest::qWait(s.adimMs);
        const qsizetype n = o.sunucu.kayitlar().size();
        const int tutulan = s.tutulanlarBeklenmez ? o.sunucu.tutulanYanitlar() : 0;
        if (n != son || o.sunucu.bekletilenYanitlar() > tutulan || suren.sayi() > tutulan
            || (s.mesgul && s.mesgul())) {
            son = n;
            sakin.restart();
            continue;
        }
        const auto yukleniyor = pencere->findChildren<OrtadaYukleniyor *>();
        const bool bekliyor = std::any_of(yukleniyor.begin(), yukleniyor.end(),
                                          [](const QWidget *w) { return w->isVisible(); });
        if (sakin.elapsed() >= s.sakinMs && !bekliyor)
            break;
    }
    sikisma::durulsun(pencere);
}

Kavrola::Hizmetler EkranOrtami::hizmetler()
{
    Kavrola::Hizmetler h;
    h.istemci = std::move(istemci_);
    h.gizliDepo = std::move(depo_);
    h.oturum = std::move(oturum_);
    return h;
}

void EkranOrtami::kapsamAc()
{
    kapsam = std::make_unique<OturumKapsami>(*oturum);
}

void EkranOrtami::baslat()
{
    bool bitti = false;
    [](Oturum *o, bool &b) -> QCoro::Task<> {
        co_await o->baslat();
        b = true;
    }(oturum, bitti);
    QTRY_VERIFY_WITH_TIMEOUT(bitti, 10000);
}

void EkranOrtami::okulKoduKaydet()
{
    tercih::metinYaz(tercih::okulKodu, QStringLiteral("DENEME"));
    tercih::metinYaz(tercih::okulAdi, QStringLiteral("Deneme Anadolu Lisesi"));
}

void EkranOrtami::yoneticiGirisi()
{
    [](Oturum *o) -> QCoro::Task<> {
        co_await o->girisYap(EkranOrtami::yonetici, EkranOrtami::yoneticiSifresi);
    }(oturum);
    QTRY_COMPARE_WITH_TIMEOUT(oturum->durum(), OturumDurumu::acik, 10000);
}

SahteSunucu::Json &EkranOrtami::kullanici(const QString &id)
{
    for (SahteSunucu::Json &k : sunucu.veri()["kullanicilar"]) {
        if (k["id"] == id.toStdString())
            return k;
    }
    qFatal("kullanıcı yok");
}

QList<SahteSunucu::Kayit> EkranOrtami::istekler(const QString &yol) const
{
    QList<SahteSunucu::Kayit> sonuc;
    for (const SahteSunucu::Kayit &k : sunucu.kayitlar()) {
        if (k.yol == yol)
            sonuc << k;
    }
    return sonuc;
}

QString EkranOrtami::kapaliAdres()
{
    QTcpServer gecici;
    gecici.listen(QHostAddress::LocalHost);
    const quint16 port = gecici.serverPort();
    gecici.close();
    return QStringLiteral("http://127.0.0.1:%1/").arg(port);
}

QString EkranOrtami::sonBildirim(QWidget *w)
{
    // A dialog's notice shows in the window beneath it.
    QString metin;
    for (QWidget *p = w->window(); p && metin.isEmpty(); p = p->parentWidget() ? p->parentWidget()->window() : nullptr) {
        for (QWidget *b : p->findChildren<QWidget *>(QStringLiteral("ortak_bildirim"), Qt::FindDirectChildrenOnly)) {
            if (auto *e = b->findChild<QLabel *>())
                metin = e->text();
        }
    }
    return metin;
}

void duzenlensin()
{
    // A layout shows what it took in on a later turn of the event loop, and
    // each pass may ask the one around it for another.
    for (int tur = 0; tur < 4; ++tur)
        QCoreApplication::sendPostedEvents();
}

void yerlesmesiniBekle(QWidget *pencere, QPoint yer)
{
    QWidget *ust = pencere->window();
    const QPoint p = pencere->mapTo(ust, yer);
    for (int i = 0; i < 20; ++i) {
        // A control pressed directly, or what the window hands the press to.
        QWidget *altta = pencere != ust ? pencere : ust->childAt(p);
        const auto kalan = PencereDuzeni::yerlesmeyeKalan(altta ? altta : ust, ust->mapToGlobal(p));
        if (kalan.count() <= 0)
            break;
        // What came under a resting pointer waits for the hand to move: it
        // moves off and back, and aims anew.
        if (kalan >= PencereDuzeni::imlecKipirdayincaya / 2) {
            QTest::mouseMove(ust->windowHandle(), p + QPoint(PencereDuzeni::dinlenmeMesafesi + 6, 0));
            QTest::mouseMove(ust->windowHandle(), p);
            continue;
        }
        QTest::qWait(int(kalan.count()) + 5);
    }
    // The window judges a press by when it was made: QTest's clock, which
    // stood still while the test waited, moves on to now, and the press
    // that follows is made after the wait, as a hand's is.
    QTest::lastMouseTimestamp += ulong(elMs(1000));
    PencereDuzeni::saatFarkiniUnut();
}

void elleTikla(QWidget *pencere, QPoint yer)
{
    yerlesmesiniBekle(pencere, yer);
    QWindow *w = pencere->window()->windowHandle();
    const QPoint p = pencere->mapTo(pencere->window(), yer);
    QTest::lastMouseTimestamp += ulong(elMs(1000));
    QTest::mouseClick(w, Qt::LeftButton, {}, p);
}

void elleCiftTikla(QWidget *pencere, QPoint yer, int araMs, const std::function<void()> &arada, QPoint kayma)
{
    araMs = elMs(araMs);
    yerlesmesiniBekle(pencere, yer);
    QWindow *w = pencere->window()->windowHandle();
    const QPoint p = pencere->mapTo(pencere->window(), yer);
    // The hand comes to it afresh: no earlier press of the test pairs with
    // the first one, whatever the program takes for a double click.
    QTest::lastMouseTimestamp += ulong(elMs(1000));
    QTest::mousePress(w, Qt::LeftButton, {}, p);
    QTest::mouseRelease(w, Qt::LeftButton, {}, p);
    QTest::qWait(araMs);
    if (arada)
        arada();
    // QTest moves its clock past the double-click time after each release;
    // the second press follows the first by `araMs` instead.
    QTest::lastMouseTimestamp -= QTest::mouseDoubleClickInterval - araMs;
    QTest::mousePress(w, Qt::LeftButton, {}, p + kayma);
    QTest::mouseRelease(w, Qt::LeftButton, {}, p + kayma);
}

void hepsiniSorBaslat(QWidget *kok, std::optional<bool> &sonuc)
{
    [](QWidget *k, std::optional<bool> &s) -> QCoro::Task<> { s = co_await KapanisSorusu::hepsiniSor(k); }(kok, sonuc);
}

void kayittanSonraSoru(const QPointer<QDialog> &soru, const std::optional<bool> &sonuc, bool kalir)
{
    if (!kalir) {
        QTRY_COMPARE(sonuc, std::optional<bool>(true));
        QVERIFY(!soru || !soru->isVisible());
        return;
    }
    QTest::qWait(200);
    QVERIFY(soru && soru->isVisible());
    QVERIFY(!sonuc);
    soru->findChild<QAbstractButton *>(QStringLiteral("vazgec"))->click();
    QTRY_COMPARE(sonuc, std::optional<bool>(false));
}

QCoro::Task<QString> sabitMetin(QString metin)
{
    co_return metin;
}
