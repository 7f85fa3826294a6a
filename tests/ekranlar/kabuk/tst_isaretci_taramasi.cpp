#include "bilesenler/hizli_giris.h"
#include "bilesenler/secim_penceresi.h"
#include "bilesenler/tiklama/basma_hedefi.h"
#include "bilesenler/tiklama/nisan_izi.h"
#include "bilesenler/tiklama/pencere_duzeni.h"
#include "bilesenler/yonlendirme.h"
#include "cekirdek/ortak/tazeleme.h"
#include "ekranlar/kabuk/masaustu_kabuk.h"
#include "ekranlar/pansiyon/pansiyon_listesi.h"
#include "test_kaydi.h"
#include "theme/app_theme.h"
#include "yardimci_basma.h"
#include "yardimci_ortam.h"
#include "yardimci_sekmeler.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QApplication>
#include <QDateTime>
#include <QDialog>
#include <QElapsedTimer>
#include <QHash>
#include <QSet>
#include <QLineEdit>
#include <QPointer>
#include <QRegularExpression>
#include <QScrollArea>
#include <QScrollBar>
#include <QTabBar>
#include <QTest>
#include <QThread>
#include <QTimer>

#include <functional>
#include <limits>
#include <optional>
#include <tuple>

using namespace std::chrono_literals;

// Sets up the school the sweep walks: the fake service's data before the
// administrator signs in.
using OkulHazirligi = void (*)(EkranOrtami &);
Q_DECLARE_METATYPE(OkulHazirligi)

namespace {

void denemeOkulu(EkranOrtami &o)
{
    o.sunucu.veri()["okul"]["moduller"] = o.sunucu.veri()["ana_sayfa"]["modul_setleri"]["tam"];
    // A third holiday: the hand that deletes two in turn finds a row that
    // moves into the second one's place.
    o.sunucu.veri()["yonetim"]["tatiller"].push_back(
        {{"id", "t-yaz"}, {"ad", "Yaz tatili"}, {"baslangic", "2027-06-25"}, {"bitis", "2027-09-06"}});
}

// The generated school of real size, every module on.
void buyukOkul(EkranOrtami &o)
{
    o.sunucu.buyukOkulYukle();
    denemeOkulu(o);
}

// The data a colleague's copy leaves alone: the accounts and the documents.
bool meslektasKopyalamaz(const std::string &yol)
{
    return yol == "kullanicilar" || yol.find("belge") != std::string::npos || yol.find("surumler") != std::string::npos
        || yol.find("haftalar") != std::string::npos || yol.find("aylar") != std::string::npos;
}

// A colleague's new records, as a refresh finds them: every list of records
// of the service gets a copy of its first record (a new id, its names
// marked), which sorts next to it, above the second row. Accounts and the
// timetable's documents stay as they are.
void kopyalarEkle(SahteSunucu::Json &j, const std::string &yol = {})
{
    using Json = SahteSunucu::Json;
    if (meslektasKopyalamaz(yol))
        return;
    if (j.is_object()) {
        for (auto it = j.begin(); it != j.end(); ++it)
            kopyalarEkle(it.value(), yol.empty() ? it.key() : yol + "." + it.key());
        return;
    }
    if (!j.is_array() || j.empty() || !j.front().is_object() || !j.front().contains("id"))
        return;
    Json kopya = j.front();
    const Json &id = kopya["id"];
    kopya["id"] = id.is_string() ? Json(id.get<std::string>() + "-yeni") : Json(id.get<long long>() + 900000);
    for (const char *ad : {"ad", "ad_soyad", "soyad", "metin", "mesaj"}) {
        if (kopya.contains(ad) && kopya[ad].is_string())
            kopya[ad] = kopya[ad].get<std::string>() + " Yeni";
    }
    j.insert(j.begin(), kopya);
}

// The colleague's copy and the first record of each such list go, as a
// colleague deletes them: the rows below them close up.
void ilkleriSil(SahteSunucu::Json &j, const std::string &yol = {})
{
    if (meslektasKopyalamaz(yol))
        return;
    if (j.is_object()) {
        for (auto it = j.begin(); it != j.end(); ++it)
            ilkleriSil(it.value(), yol.empty() ? it.key() : yol + "." + it.key());
        return;
    }
    if (j.is_array() && j.size() > 3 && j.front().is_object() && j.front().contains("id"))
        j.erase(j.begin(), j.begin() + 2);
}

// The data a colleague's changes in the resting pass leave alone: the
// documents, whose versions are not rows; the accounts are rows as any.
bool satirDegil(const std::string &yol)
{
    return yol != "kullanicilar" && meslektasKopyalamaz(yol);
}

// Calls `f` on every list of records of the data a colleague's changes in
// the resting pass reach, with its path.
void kayitListeleri(SahteSunucu::Json &j, const std::function<void(SahteSunucu::Json &, const std::string &)> &f,
                    const std::string &yol = {})
{
    if (satirDegil(yol))
        return;
    if (j.is_object()) {
        for (auto it = j.begin(); it != j.end(); ++it)
            kayitListeleri(it.value(), f, yol.empty() ? it.key() : yol + "." + it.key());
        return;
    }
    if (j.is_array() && !j.empty() && j.front().is_object() && j.front().contains("id"))
        f(j, yol);
}

// A colleague's new records, one beside each record of every such list, so
// that whatever row the pointer rests on has a new one above it (a list of
// students filtered to one room as well).
void hepsineKopyaEkle(SahteSunucu::Json &veri)
{
    using Json = SahteSunucu::Json;
    kayitListeleri(veri, [](Json &j, const std::string &) {
        Json yeni = Json::array();
        for (const Json &kayit : j) {
            Json kopya = kayit;
            const Json &id = kopya["id"];
            kopya["id"] = id.is_string() ? Json(id.get<std::string>() + "-yeni") : Json(id.get<long long>() + 900000);
            for (const char *ad : {"ad", "ad_soyad", "soyad", "metin", "mesaj"}) {
                if (kopya.contains(ad) && kopya[ad].is_string())
                    kopya[ad] = kopya[ad].get<std::string>() + " Yeni";
            }
            yeni.push_back(kopya);
            yeni.push_back(kayit);
        }
        j = std::move(yeni);
    });
}

// Records above the rows go, as a colleague deletes them: the copies the
// colleague added and, but for the accounts (the administrator signed in is
// one of them), the first record too.
void ustundekileriSil(SahteSunucu::Json &veri)
{
    kayitListeleri(veri, [](SahteSunucu::Json &j, const std::string &yol) {
        if (j.size() < 2)
            return;
        const auto kopya = [](const SahteSunucu::Json &k) {
            const SahteSunucu::Json &id = k["id"];
            return id.is_string() ? id.get<std::string>().ends_with("-yeni") : id.get<long long>() >= 900000;
        };
        j.erase(std::remove_if(j.begin(), j.end(), kopya), j.end());
        if (yol != "kullanicilar" && j.size() > 1)
            j.erase(j.begin());
    });
}

// A colleague's new order: every such list runs the other way round.
void sirasiniCevir(SahteSunucu::Json &veri)
{
    kayitListeleri(veri, [](SahteSunucu::Json &j, const std::string &) { std::reverse(j.begin(), j.end()); });
}

qsizetype yazmaSayisi(const EkranOrtami &o)
{
    const QList<SahteSunucu::Kayit> &k = o.sunucu.kayitlar();
    return std::count_if(k.begin(), k.end(), [](const SahteSunucu::Kayit &x) { return x.yontem != QLatin1String("GET"); });
}

// A row or card that takes clicks of its own shows the pointing hand.
bool tiklanir(const QWidget *w)
{
    return qobject_cast<const QAbstractButton *>(w) || qobject_cast<const QLineEdit *>(w)
        || (w->testAttribute(Qt::WA_SetCursor) && w->cursor().shape() == Qt::PointingHandCursor);
}

// The control a press on `w` reaches: `w` or the nearest ancestor that takes
// clicks, below `sinir`.
QWidget *tiklananOge(QWidget *w, const QWidget *sinir)
{
    for (; w && w != sinir && !w->isWindow(); w = w->parentWidget()) {
        if (tiklanir(w))
            return w;
    }
    return nullptr;
}

QString adi(const QWidget *w)
{
    if (!w)
        return QStringLiteral("(yok)");
    QString ad;
    if (auto *d = qobject_cast<const QAbstractButton *>(w))
        ad = d->text();
    if (ad.isEmpty())
        ad = w->toolTip();
    if (ad.isEmpty())
        ad = w->objectName();
    return QStringLiteral("\"%1\" (%2)").arg(ad.simplified(), QString::fromLatin1(w->metaObject()->className()));
}

// What tells a control from the others of the page: its name and the
// nearest named ancestor (a row's bin from a lesson's), so that the rows of
// one list share it.
QString anahtari(const QWidget *w, const QString &ad)
{
    const QWidget *a = w->parentWidget();
    while (a && a->objectName().isEmpty() && !a->isWindow())
        a = a->parentWidget();
    return ad + QLatin1Char('@') + (a ? a->objectName() : QString());
}

// The key of a list's rows: the control's name and that of the nearest
// named ancestor with what tells one record from another left out (the id
// after its last "_", every number), so that the rows of one list share it.
QString listeAnahtari(const QWidget *w, const QString &ad)
{
    static const QRegularExpression kimlikli(QStringLiteral("[-\\d]"));
    static const QRegularExpression sayi(QStringLiteral("\\d+"));
    const QWidget *a = w->parentWidget();
    while (a && a->objectName().isEmpty() && !a->isWindow())
        a = a->parentWidget();
    QString ata = a ? a->objectName() : QString();
    const qsizetype alt = ata.lastIndexOf(QLatin1Char('_'));
    if (alt > 0 && ata.mid(alt + 1).contains(kimlikli))
        ata = ata.left(alt + 1) + QLatin1Char('*');
    return QString(ad).replace(sayi, QStringLiteral("#")) + QLatin1Char('@') + ata.replace(sayi, QStringLiteral("#"));
}

QRect ekranda(const QWidget *w)
{
    return QRect(w->mapToGlobal(QPoint(0, 0)), w->size());
}

// What the sweep presses: a control, or one of the buttons a list paints
// on its rows, where it stands in the widget.
struct TaramaOgesi
{
    QWidget *w = nullptr;
    QRect alan;
    QString ad;
};

// The buttons a list paints rather than builds, which no widget stands for:
// the boarding marks of the first student not on leave (one on leave is
// asked about first).
QList<TaramaOgesi> boyaliDugmeler(QWidget *w)
{
    QList<TaramaOgesi> sonuc;
    auto *liste = qobject_cast<PansiyonListesi *>(w);
    if (!liste)
        return sonuc;
    const auto &satirlar = liste->satirlar();
    const auto satir = std::find_if(satirlar.begin(), satirlar.end(), [](const PansiyonSatiri &s) { return !s.izinSatiri; });
    if (satir == satirlar.end())
        return sonuc;
    static const QStringList harfler{QStringLiteral("V"), QStringLiteral("Y"), QStringLiteral("İ")};
    for (qsizetype i = 0; i < PansiyonListesi::durumlar().size(); ++i) {
        const QString ad = QStringLiteral("\"%1\" (PansiyonListesi)").arg(harfler.value(i));
        sonuc.append({liste, liste->dugmeAlani(satir - satirlar.begin(), PansiyonListesi::durumlar()[i]), ad});
    }
    return sonuc;
}

// Brings a point of a control into the view of the scroll areas around it.
void gorunurYap(const TaramaOgesi &o)
{
    const bool boyali = o.alan != o.w->rect();
    for (QWidget *a = o.w->parentWidget(); a && !a->isWindow(); a = a->parentWidget()) {
        auto *k = qobject_cast<QScrollArea *>(a);
        if (!k)
            continue;
        if (!boyali) {
            k->ensureWidgetVisible(o.w, 0, 60);
            continue;
        }
        const QPoint p = o.w->mapTo(k->widget(), o.alan.center());
        k->ensureVisible(p.x(), p.y(), 0, 60);
    }
}

// Notes every window that opens over the shell, and closes it once the
// sweep lets it: dialogs when the double click is over (their cancel, so a
// destructive action never goes ahead), menus after a moment, as their
// nested loop would hold the sweep.
class PencereGozcusu : public QObject
{
public:
    explicit PencereGozcusu(QWidget *kabuk)
        : kabuk_(kabuk)
    {
        connect(&saat_, &QTimer::timeout, this, &PencereGozcusu::bak);
        saat_.start(20);
    }

    QStringList acilanlar;
    bool kapat = true;

    bool acikVar() const
    {
        const QWidgetList hepsi = QApplication::topLevelWidgets();
        return std::any_of(hepsi.begin(), hepsi.end(), [this](const QWidget *w) { return ustte(w); });
    }

private:
    bool ustte(const QWidget *w) const
    {
        return w != kabuk_ && w->isVisible() && w->windowType() != Qt::ToolTip;
    }

    void bak()
    {
        for (QWidget *w : QApplication::topLevelWidgets()) {
            if (!ustte(w))
                continue;
            const bool bilinen = std::any_of(bilinen_.begin(), bilinen_.end(),
                                             [w](const auto &b) { return b.first.data() == w; });
            if (!bilinen) {
                bilinen_.append({w, QDateTime::currentMSecsSinceEpoch()});
                acilanlar << adi(w);
            }
        }
        const qint64 simdi = QDateTime::currentMSecsSinceEpoch();
        for (const auto &[w, acildi] : std::as_const(bilinen_)) {
            if (!w || !ustte(w))
                continue;
            const bool menu = w->windowType() == Qt::Popup;
            if (menu ? simdi - acildi < 150 : !kapat)
                continue;
            if (auto *d = qobject_cast<QDialog *>(w.data()))
                d->reject();
            else
                w->close();
        }
    }

    QWidget *kabuk_;
    QTimer saat_;
    QList<std::pair<QPointer<QWidget>, qint64>> bilinen_;
};

// Counts the presses that reach a control: a press the window's rules drop
// never does.
class BasmaSayaci : public QObject
{
public:
    BasmaSayaci(QWidget *w, int *sayi)
        : w_(w)
        , sayi_(sayi)
    {
        w->installEventFilter(this);
    }
    ~BasmaSayaci() override
    {
        if (w_)
            w_->removeEventFilter(this);
    }

protected:
    bool eventFilter(QObject *, QEvent *olay) override
    {
        if (olay->type() == QEvent::MouseButtonPress)
            ++*sayi_;
        return false;
    }

private:
    QPointer<QWidget> w_;
    int *sayi_;
};

} // namespace

// Every section and tab of the desktop shell against the fake service: each
// visible control that takes clicks is double-clicked as a hand does it, and
// only one thing may follow (one request sent, one window opened or one page
// shown). Right after the first click, what lies under the pointer is the
// same control, or something the click led to, never another control of the
// page that moved in. The notice a click brings never covers the control. Controls
// that sent a write are double-clicked once more with the service failing.
// With the small school, a slow and shaky hand comes too, its second press
// late and off the first: on the controls that wrote, while the service
// answers at once (a row closed up under the pointer), and on the controls
// that asked the service before they opened a window, while it answers
// after that press. Each control of a name is tried so once a section.
// With the small school, a hand that means two presses comes as well: it
// presses a row's control that wrote and, 300 ms later, the same control of
// the next row where it stood; what moved in there meanwhile takes nothing.
// It presses once on whatever a late answer of the refresh moved under a
// resting pointer, which must take nothing either, and it taps every digit
// of every number pad twice, which must count both times. And it presses
// what the user means: after each control that wrote, the nearest other
// control that did not move, 150 or 300 ms later, and after a refresh that
// answered, a control that stood still; each must take its press. Last, the
// pointer rests on a row's control while a colleague's records come above it
// and go, brought by the quiet refresh, the user's F5 and the two together,
// and while a question or a chooser stands over it: a press after each acts
// on that row or on nothing, never on another record.
class TstIsaretciTaramasi : public QObject
{
    Q_OBJECT

    // How a double click is made: the second press `araMs` after the first
    // and `kayma` away from it, with the service answering `gecikmeMs` late.
    struct Kip
    {
        const char *ek;
        int araMs;
        QPoint kayma;
        int gecikmeMs;
    };
    static constexpr Kip olagan{"", 150, {}, 0};
    static constexpr Kip hatali{" (hata)", 150, {}, 0};
    // A hand's late and shaky second press, with answers that come before it
    // and with answers that come after it.
    static constexpr Kip gec{" (geç)", 450, {7, 0}, 0};
    static constexpr Kip yavas{" (yavaş)", 450, {7, 0}, 550};

    EkranOrtami *o_ = nullptr;
    MasaustuKabuk *kabuk_ = nullptr;
    PencereGozcusu *gozcu_ = nullptr;
    SurenIstekler *suren_ = nullptr;
    sekmeler::Yol sekmeYolu_;
    QStringList ciftSorunlari_;
    QStringList kaymaSorunlari_;
    QStringList bildirimSorunlari_;
    QStringList niyetSorunlari_;
    QStringList ayirtSorunlari_;
    // The lists whose records were told apart, and their rows.
    int ayirtListe_ = 0;
    int ayirtSatir_ = 0;
    // Of those, the lists whose rows name their records.
    int adliListe_ = 0;
    // The lists the resting pass found to be of records (a colleague's
    // copies added rows to them), and those whose rows name none.
    int kayitListesi_ = 0;
    QStringList adsizListeler_;
    int denenen_ = 0;
    // Late answers tried, and those pressed through a stall.
    int gecCevap_ = 0;
    int durakliDenenen_ = 0;
    int yavasDenenen_ = 0;
    int dinlenenDenenen_ = 0;
    qint64 yavasSure_ = 0;
    bool yavasTara_ = false;
    // The controls of the section in view tried by the slow hand, by name.
    QSet<QString> yavasAdlar_;

    // Until the screen has settled, and no window is open over the shell.
    void yatis()
    {
        sakinlesene(*o_, *suren_, kabuk_, {150, 20, 5000, [this] { return gozcu_->acikVar(); }});
    }

    BolumYigini *yigin() const { return kabuk_->yigin(kabuk_->seciliAnahtar()); }

    // Which page the shell shows: the section and the topmost page of its
    // stack.
    std::pair<QString, QWidget *> sayfa() const
    {
        BolumYigini *y = yigin();
        return {kabuk_->seciliAnahtar(), y ? y->ustSayfa() : nullptr};
    }

    // Back to a section's page: a way out may ask about what the sweep left
    // unsaved, and the walk answers it; the watcher's cancel would keep the
    // shell where it was.
    void sayfayaDon(const QString &bolum)
    {
        gozcu_->kapat = false;
        sekmeler::yolaDon(kabuk_, bolum, sekmeYolu_);
        gozcu_->kapat = true;
        yatis();
    }

    // The controls of the shown page a press reaches, in their order.
    QList<TaramaOgesi> ogeler() const
    {
        QList<TaramaOgesi> sonuc;
        BolumYigini *y = yigin();
        if (!y)
            return sonuc;
        for (QWidget *w : y->findChildren<QWidget *>()) {
            if (!w->isVisible() || !w->isEnabled() || w->window() != kabuk_)
                continue;
            // A list that paints its buttons is pressed on them, whatever
            // pointer it shows now.
            if (const QList<TaramaOgesi> boyali = boyaliDugmeler(w); !boyali.isEmpty()) {
                sonuc << boyali;
                continue;
            }
            if (!tiklanir(w))
                continue;
            // The tab bars' own arrows are not the page's.
            bool sekmede = false;
            for (QWidget *a = w->parentWidget(); a && !sekmede; a = a->parentWidget())
                sekmede = qobject_cast<QTabBar *>(a) != nullptr;
            if (!sekmede)
                sonuc.append({w, w->rect(), adi(w)});
        }
        return sonuc;
    }

    // What the double click on one control led to.
    struct Sonuc
    {
        bool yazdi = false;
        // A request sent, then a window opened.
        bool sorupActi = false;
    };

    // Double-clicks one control.
    Sonuc dene(const TaramaOgesi &oge, const QString &yer, const Kip &kip)
    {
        ++denenen_;
        QWidget *hedef = oge.w;
        QPointer<QWidget> h(hedef);
        gorunurYap(oge);
        QTest::qWait(0);
        if (!h || !h->isVisible())
            return {};
        const QPoint nokta = hedef->mapTo(kabuk_, oge.alan.center());
        QWidget *altta = kabuk_->childAt(nokta);
        if (!altta || (altta != hedef && !hedef->isAncestorOf(altta)))
            return {};
        const QString ad = QStringLiteral("%1%2 › %3").arg(yer, QString::fromUtf8(kip.ek), oge.ad);
        if (qEnvironmentVariableIsSet("KAVROLA_TARAMA_IZI"))
            qInfo("%s", qPrintable(ad));
        QList<QPointer<QWidget>> onceki;
        for (const TaramaOgesi &o : ogeler())
            onceki << o.w;
        const auto bildirimler = [this] {
            return kabuk_->findChildren<QWidget *>(QStringLiteral("ortak_bildirim"), Qt::FindDirectChildrenOnly);
        };
        QList<QPointer<QWidget>> eskiBildirimler;
        for (QWidget *b : bildirimler())
            eskiBildirimler << b;
        const qsizetype yazma = yazmaSayisi(*o_);
        const qsizetype istek = o_->sunucu.kayitlar().size();
        const auto ilkSayfa = sayfa();
        gozcu_->acilanlar.clear();
        gozcu_->kapat = false;
        o_->sunucu.veri()["gecikme_ms"] = elMs(kip.gecikmeMs);

        elleCiftTikla(kabuk_, nokta, kip.araMs, [&] {
            // After one click: the control itself under the pointer, or what
            // it led to; another control of the page that moved in is a fault.
            if (!h || !h->isVisible() || !gozcu_->acilanlar.isEmpty() || sayfa() != ilkSayfa)
                return;
            QWidget *simdi = tiklananOge(kabuk_->childAt(nokta), kabuk_);
            const bool eskiden = simdi && std::any_of(onceki.begin(), onceki.end(),
                                                      [simdi](const QPointer<QWidget> &p) { return p.data() == simdi; });
            if (eskiden && simdi != h && !h->isAncestorOf(simdi))
                kaymaSorunlari_ << QStringLiteral("%1: altına %2 geldi").arg(ad, adi(simdi));
        }, kip.kayma);
        // A number pad the press opened takes its digits as tapped.
        for (QWidget *w : QApplication::topLevelWidgets()) {
            if (auto *panel = qobject_cast<NumaraPaneli *>(w); panel && panel->isVisible())
                rakamlariDene(panel->tuslar(), ad);
        }
        gozcu_->kapat = true;
        yatis();
        o_->sunucu.veri()["gecikme_ms"] = 0;

        const qsizetype yazilan = yazmaSayisi(*o_) - yazma;
        const bool sayfaDegisti = sayfa() != ilkSayfa;
        // A write and the window it leads to (a preview, then its
        // confirmation) are one action; two writes or two windows are two.
        const qsizetype eylem = std::max<qsizetype>(yazilan, gozcu_->acilanlar.size()) + (sayfaDegisti ? 1 : 0);
        if (eylem > 1) {
            ciftSorunlari_ << QStringLiteral("%1: %2 istek, %3 pencere%4 %5")
                                  .arg(ad)
                                  .arg(yazilan)
                                  .arg(gozcu_->acilanlar.size())
                                  .arg(sayfaDegisti ? QStringLiteral(", sayfa değişti") : QString(),
                                       gozcu_->acilanlar.join(QStringLiteral(", ")));
        }
        if (h && h->isVisible()) {
            const QRect alan(h->mapTo(kabuk_, oge.alan.topLeft()), oge.alan.size());
            for (QWidget *b : bildirimler()) {
                const bool eski = std::any_of(eskiBildirimler.begin(), eskiBildirimler.end(),
                                              [b](const QPointer<QWidget> &e) { return e.data() == b; });
                if (!eski && b->isVisible() && b->geometry().intersects(alan))
                    bildirimSorunlari_ << QStringLiteral("%1: bildirim üstünü örtüyor").arg(ad);
            }
        }
        if (sayfaDegisti)
            sayfayaDon(ilkSayfa.first);
        if (qEnvironmentVariableIsSet("KAVROLA_TARAMA_IZI")) {
            qInfo("  %lld yazma, %lld istek, %lld pencere%s", qlonglong(yazilan),
                  qlonglong(o_->sunucu.kayitlar().size() - istek), qlonglong(gozcu_->acilanlar.size()),
                  sayfaDegisti ? ", sayfa değişti" : "");
        }
        return {yazilan > 0, o_->sunucu.kayitlar().size() > istek && !gozcu_->acilanlar.isEmpty()};
    }

    // Actions since a count of writes and of windows, and a page.
    qsizetype eylemler(qsizetype yazma, const std::pair<QString, QWidget *> &ilkSayfa) const
    {
        return std::max<qsizetype>(yazmaSayisi(*o_) - yazma, gozcu_->acilanlar.size()) + (sayfa() != ilkSayfa ? 1 : 0);
    }

    // How a colleague's change reaches the list the pointer rests on: by
    // the quiet refresh, the user's F5, the two within a second, or behind a
    // chooser over the pointer.
    enum class Getiris { sessiz, f5, sessizVeF5, secim };

    // Until every answer the client asked for is in.
    void cevaplar()
    {
        (void)QTest::qWaitFor([this] { return suren_->sayi() == 0; }, 3000);
    }

    // The user's F5 over the shell, the refresh it asks for: its answer is
    // in before the key is let go.
    void f5()
    {
        QTest::keyPress(kabuk_->windowHandle(), Qt::Key_F5);
        Tazeleme::iste();
        cevaplar();
        QTest::keyRelease(kabuk_->windowHandle(), Qt::Key_F5);
    }

    // Brings the change to the screen so. A chooser opens over the pointer,
    // stands while the refresh answers, and is closed by Escape.
    void getir(Getiris g)
    {
        if (g == Getiris::f5) {
            f5();
            return;
        }
        if (g != Getiris::secim) {
            Tazeleme::simdi();
            cevaplar();
            if (g == Getiris::sessizVeF5)
                f5();
            return;
        }
        gozcu_->kapat = false;
        const QStringList acikOnce = gozcu_->acilanlar;
        (void)secim_penceresi::sor(kabuk_, QStringLiteral("Sınıf seçin"), {QStringLiteral("9-A"), QStringLiteral("9-B")});
        QPointer<QWidget> pencere;
        (void)QTest::qWaitFor([&] {
            pencere = QApplication::activeModalWidget();
            return pencere && pencere->isVisible();
        }, 3000);
        Tazeleme::simdi();
        cevaplar();
        if (pencere)
            QTest::keyClick(pencere->windowHandle(), Qt::Key_Escape);
        (void)QTest::qWaitFor([] { return !QApplication::activeModalWidget(); }, 3000);
        gozcu_->acilanlar = acikOnce;
        gozcu_->kapat = true;
        // A screen that waited for the window to go reloads now.
        Tazeleme::simdi();
        cevaplar();
    }

    // One press as a hand makes it, where it aimed before: no waiting for
    // what lies there now to settle.
    void birBas(QPoint nokta)
    {
        QWindow *w = kabuk_->windowHandle();
        QTest::lastMouseTimestamp += ulong(elMs(1000));
        QTest::mousePress(w, Qt::LeftButton, {}, nokta);
        QTest::mouseRelease(w, Qt::LeftButton, {}, nokta);
    }

    // The hand moves to `nokta` and presses there 0.16 s later; the program
    // is stopped for `durakMs` between the two and takes the press late.
    void durakliBas(QPoint nokta, int durakMs)
    {
        QWindow *w = kabuk_->windowHandle();
        const ElSaati saat;
        saat.simdi();
        QTest::mouseMove(w, nokta);
        const ulong hareket = QTest::lastMouseTimestamp;
        QThread::msleep(ulong(elMs(durakMs)));
        // QTest adds a step of its own before each event.
        QTest::lastMouseTimestamp = hareket + elMs(160) - 1;
        QTest::mousePress(w, Qt::LeftButton, {}, nokta);
        QTest::lastMouseTimestamp = hareket + elMs(230) - 1;
        QTest::mouseRelease(w, Qt::LeftButton, {}, nokta);
    }

    // Every digit of a keypad tapped twice, quickly and at a typing pace:
    // the number takes each tap.
    void rakamlariDene(RakamTuslari *tuslar, const QString &yer)
    {
        if (!tuslar || !tuslar->isVisible())
            return;
        const auto etkin = PencereDuzeni::yerlesmeSuresi;
        PencereDuzeni::yerlesmeSuresi = PencereDuzeni::olaganYerlesmeSuresi;
        QWidget *pencere = tuslar->window();
        const auto bas = [&](const QString &etiket, int araMs) {
            RakamTusu *t = tuslar->tus(etiket);
            const QPoint p = t->mapTo(pencere, t->rect().center());
            QTest::qWait(elMs(araMs));
            QTest::lastMouseTimestamp -= QTest::mouseDoubleClickInterval - elMs(araMs);
            QTest::mouseClick(pencere->windowHandle(), Qt::LeftButton, {}, p);
        };
        RakamTusu *c = tuslar->tus(QStringLiteral("C"));
        elleTikla(pencere, c->mapTo(pencere, c->rect().center()));
        bas(QStringLiteral("1"), 300);
        bas(QStringLiteral("1"), 80);
        bas(QStringLiteral("2"), 250);
        bas(QStringLiteral("2"), 250);
        const QString yazilan = tuslar->denetleyici()->text();
        if (yazilan != QLatin1String("1122"))
            niyetSorunlari_ << QStringLiteral("%1: rakam tuşlarına 1-1-2-2 basıldı, \"%2\" yazıldı").arg(yer, yazilan);
        elleTikla(pencere, c->mapTo(pencere, c->rect().center()));
        PencereDuzeni::yerlesmeSuresi = etkin;
    }

    // Two rows' controls of a name that wrote, pressed in turn: the second
    // where it stood before the first press, 300 ms later. Only the control
    // aimed at may take it.
    void siraylaDene(const QString &yer, const QString &anahtar)
    {
        QList<TaramaOgesi> ayni;
        for (const TaramaOgesi &o : ogeler()) {
            if (anahtari(o.w, o.ad) == anahtar)
                ayni << o;
        }
        if (ayni.size() < 2)
            return;
        gorunurYap(ayni[1]);
        gorunurYap(ayni[0]);
        QTest::qWait(0);
        const QPoint ilk = ayni[0].w->mapTo(kabuk_, ayni[0].alan.center());
        const QPoint ikinci = ayni[1].w->mapTo(kabuk_, ayni[1].alan.center());
        if (tiklananOge(kabuk_->childAt(ilk), kabuk_) != ayni[0].w
            || tiklananOge(kabuk_->childAt(ikinci), kabuk_) != ayni[1].w)
            return;
        const QPointer<QWidget> hedef = ayni[1].w;
        const QString hedefImzasi = NisanIzi::imza(ayni[1].w);
        const QRect hedefYeri(ayni[1].w->mapTo(kabuk_, QPoint(0, 0)), ayni[1].w->size());
        const QString ad = QStringLiteral("%1 (sırayla) › %2").arg(yer, ayni[0].ad);
        const qsizetype yazma = yazmaSayisi(*o_);
        const auto ilkSayfa = sayfa();
        gozcu_->acilanlar.clear();
        const auto etkin = PencereDuzeni::yerlesmeSuresi;
        PencereDuzeni::yerlesmeSuresi = PencereDuzeni::olaganYerlesmeSuresi;
        elleTikla(kabuk_, ilk);
        QTest::qWait(elMs(300));
        QWidget *simdi = tiklananOge(kabuk_->childAt(ikinci), kabuk_);
        const bool yerinde = simdi && (simdi == hedef || NisanIzi::imza(simdi) == hedefImzasi)
                             && QRect(simdi->mapTo(kabuk_, QPoint(0, 0)), simdi->size()) == hedefYeri;
        const QString gelen = yerinde ? QStringLiteral("kendisi") : adi(simdi);
        birBas(ikinci);
        yatis();
        PencereDuzeni::yerlesmeSuresi = etkin;
        const qsizetype eylem = eylemler(yazma, ilkSayfa);
        if (qEnvironmentVariableIsSet("KAVROLA_TARAMA_IZI"))
            qInfo("%s: %lld eylem, %s", qPrintable(ad), qlonglong(eylem), qPrintable(gelen));
        if (eylem > (yerinde ? 2 : 1)) {
            niyetSorunlari_ << QStringLiteral("%1: %2 eylem, ikinci basışın altına %3 gelmişti")
                                   .arg(ad)
                                   .arg(eylem)
                                   .arg(gelen);
        }
        if (sayfa() != ilkSayfa)
            sayfayaDon(ilkSayfa.first);
    }

    // The nearest control of the page to `yakin` that stands in view where
    // a press reaches it, other than `haric` and the controls keyed `atla`.
    std::optional<TaramaOgesi> komsu(QPoint yakin, const QSet<QString> &atla, const QWidget *haric) const
    {
        std::optional<TaramaOgesi> bulunan;
        int enYakin = std::numeric_limits<int>::max();
        for (const TaramaOgesi &o : ogeler()) {
            if (o.w == haric || atla.contains(anahtari(o.w, o.ad)) || o.alan != o.w->rect())
                continue;
            const QPoint p = o.w->mapTo(kabuk_, o.alan.center());
            if (!kabuk_->rect().contains(p) || tiklananOge(kabuk_->childAt(p), kabuk_) != o.w)
                continue;
            const int uzaklik = (p - yakin).manhattanLength();
            if (uzaklik < enYakin) {
                enYakin = uzaklik;
                bulunan = o;
            }
        }
        return bulunan;
    }

    // A press meant after something else happened: `once` (a save, a tick,
    // a refresh) runs, and `araMs` later the control `hedef`, which did not
    // move meanwhile, is pressed. The press must reach it.
    void kastedileniBas(const QString &ad, const TaramaOgesi &hedef, int araMs, const std::function<void()> &once)
    {
        QPointer<QWidget> h(hedef.w);
        const QRect alan = ekranda(hedef.w);
        const QPoint p = hedef.w->mapTo(kabuk_, hedef.alan.center());
        const QString hedefAdi = hedef.ad;
        // The control stands settled before: what shows anew (a page the
        // previous step returned to) takes no press within one aiming time,
        // and that is not what this check asks.
        yerlesmesiniBekle(kabuk_, p);
        once();
        QTest::qWait(elMs(araMs));
        // It moved, or went, or a window came over it: not this check's
        // business.
        if (!h || !h->isVisible() || ekranda(h) != alan || tiklananOge(kabuk_->childAt(p), kabuk_) != h
            || gozcu_->acikVar())
            return;
        int ulasan = 0;
        BasmaSayaci sayac(h, &ulasan);
        birBas(p);
        // A control that waits on the save before it may act takes the press
        // too when its screen holds the press for its turn.
        if (ulasan == 0 && h && tiklananOge(PencereDuzeni::sonBasilan(), kabuk_) == h)
            ulasan = 1;
        if (qEnvironmentVariableIsSet("KAVROLA_TARAMA_IZI"))
            qInfo("%s (kastedilen): %s %s", qPrintable(ad), qPrintable(hedefAdi), ulasan ? "aldı" : "almadı");
        if (ulasan == 0)
            niyetSorunlari_ << QStringLiteral("%1 (kastedilen): %2 yerinden kımıldamadığı hâlde %3 ms sonraki basışı almadı")
                                   .arg(ad, hedefAdi, QString::number(araMs));
    }

    // The meant presses: after a control that wrote (a save, a tick), the
    // nearest other control that stood still, 150–300 ms later; after a
    // refresh that answered, a control that stood still.
    void kastedilenleriDene(const QString &yer, const QStringList &yazanlar, const QStringList &soranlar,
                            const std::function<void()> &bastan)
    {
        const auto etkin = PencereDuzeni::yerlesmeSuresi;
        PencereDuzeni::yerlesmeSuresi = PencereDuzeni::olaganYerlesmeSuresi;
        const QString bolum = kabuk_->seciliAnahtar();
        int ara = 150;
        for (const QString &anahtar : yazanlar) {
            if (soranlar.contains(anahtar) || yavasAdlar_.contains(anahtar + QStringLiteral(" (kastedilen)")))
                continue;
            yavasAdlar_.insert(anahtar + QStringLiteral(" (kastedilen)"));
            bastan();
            std::optional<TaramaOgesi> yazan;
            for (const TaramaOgesi &o : ogeler()) {
                if (anahtari(o.w, o.ad) == anahtar) {
                    yazan = o;
                    break;
                }
            }
            if (!yazan)
                continue;
            gorunurYap(*yazan);
            QTest::qWait(0);
            const QPoint ilk = yazan->w->mapTo(kabuk_, yazan->alan.center());
            if (!kabuk_->rect().contains(ilk) || tiklananOge(kabuk_->childAt(ilk), kabuk_) != yazan->w)
                continue;
            const std::optional<TaramaOgesi> sonraki = komsu(ilk, {anahtar}, yazan->w);
            if (!sonraki)
                continue;
            const auto ilkSayfa = sayfa();
            // The write's answer is held while the next press comes: on a
            // real line a save takes seconds, and a control it keeps busy
            // meanwhile must still keep the press.
            kastedileniBas(QStringLiteral("%1 › %2").arg(yer, yazan->ad), *sonraki, ara, [&] {
                o_->sunucu.yanitlariTut();
                elleTikla(kabuk_, ilk);
            });
            o_->sunucu.yanitlariBirak();
            ara = ara == 150 ? 300 : 150;
            yatis();
            if (sayfa() != ilkSayfa || kabuk_->seciliAnahtar() != bolum)
                sayfayaDon(bolum);
        }
        // A refresh that answered: what stood still takes the next press.
        bastan();
        if (const std::optional<TaramaOgesi> o = komsu(kabuk_->rect().center(), {}, nullptr)) {
            const auto ilkSayfa = sayfa();
            kastedileniBas(QStringLiteral("%1 (tazelendi)").arg(yer), *o, 150, [this] {
                Tazeleme::simdi();
                (void)QTest::qWaitFor([this] { return suren_->sayi() == 0; }, 3000);
            });
            yatis();
            if (sayfa() != ilkSayfa || kabuk_->seciliAnahtar() != bolum)
                sayfayaDon(bolum);
        }
        PencereDuzeni::yerlesmeSuresi = etkin;
    }

    // The refresh answers late and moves what lies under a resting pointer:
    // one press there at once takes nothing.
    void gecCevabiDene(const QString &yer)
    {
        // Where each control stands and what tells it from another: a
        // refresh that rebuilds an equal control in its place moved nothing.
        struct Nokta
        {
            QPoint p;
            QPointer<QWidget> w;
            QString imza;
            QRect alan;
        };
        QList<Nokta> noktalar;
        for (const TaramaOgesi &o : ogeler()) {
            const QPoint p = o.w->mapTo(kabuk_, o.alan.center());
            if (kabuk_->rect().contains(p) && tiklananOge(kabuk_->childAt(p), kabuk_) == o.w)
                noktalar.append({p, o.w, NisanIzi::imza(o.w), ekranda(o.w)});
        }
        if (noktalar.isEmpty())
            return;
        const qsizetype yazma = yazmaSayisi(*o_);
        const auto ilkSayfa = sayfa();
        gozcu_->acilanlar.clear();
        gozcu_->kapat = false;
        const auto etkin = PencereDuzeni::yerlesmeSuresi;
        PencereDuzeni::yerlesmeSuresi = PencereDuzeni::olaganYerlesmeSuresi;
        // A colleague added a record above the second row of every list.
        const SahteSunucu::Json ilk = o_->sunucu.veri();
        kopyalarEkle(o_->sunucu.veri());
        o_->sunucu.veri()["gecikme_ms"] = 300;
        Tazeleme::simdi();
        QElapsedTimer sure;
        sure.start();
        std::optional<std::pair<QPoint, QWidget *>> kayan;
        while (!kayan && sure.elapsed() < 1500) {
            QTest::qWait(10);
            for (const Nokta &n : std::as_const(noktalar)) {
                QWidget *simdi = tiklananOge(kabuk_->childAt(n.p), kabuk_);
                if (simdi && simdi != n.w && (NisanIzi::imza(simdi) != n.imza || ekranda(simdi) != n.alan)) {
                    kayan = std::pair{n.p, simdi};
                    break;
                }
            }
        }
        QString gelen;
        bool durakli = false;
        if (kayan) {
            gelen = adi(kayan->second);
            // Every other time the hand moves onto what slid in and presses
            // 0.16 s later, while the program is held up by work of its own
            // for 0.4 to 1.5 s: the press is judged by when the hand made
            // it, not by when the program got round to it.
            durakli = gecCevap_++ % 2 == 1;
            if (durakli) {
                static constexpr int durak[] = {400, 700, 1000, 1500};
                durakliBas(kayan->first, durak[(gecCevap_ / 2) % 4]);
                ++durakliDenenen_;
            } else {
                birBas(kayan->first);
            }
        }
        o_->sunucu.veri() = ilk;
        gozcu_->kapat = true;
        yatis();
        Tazeleme::simdi();
        yatis();
        PencereDuzeni::yerlesmeSuresi = etkin;
        if (qEnvironmentVariableIsSet("KAVROLA_TARAMA_IZI"))
            qInfo("%s (geç cevap%s): %s", qPrintable(yer), durakli ? ", duraklı" : "",
                  kayan ? qPrintable(gelen) : "kayan yok");
        if (kayan && eylemler(yazma, ilkSayfa) > 0)
            niyetSorunlari_ << QStringLiteral("%1 (geç cevap%2): altına kayan %3 basışı aldı")
                                   .arg(yer, durakli ? QStringLiteral(", duraklı") : QString(), gelen);
        if (sayfa() != ilkSayfa)
            sayfayaDon(ilkSayfa.first);
    }

    // What a list painted in one widget has under a point: the student of
    // the boarding row there, if the widget is such a list.
    static std::optional<QString> boyaliKayit(QWidget *w, QPoint genel)
    {
        auto *liste = qobject_cast<PansiyonListesi *>(w);
        if (!liste)
            return std::nullopt;
        const QPoint p = liste->mapFromGlobal(genel);
        for (qsizetype i = 0; i < liste->satirlar().size(); ++i) {
            if (liste->satirAlani(i).contains(p))
                return liste->satirlar()[i].ogrenciId;
        }
        return QString();
    }

    // What a press at `p` meets now, against the record the pointer rested
    // on: "kendisi" (the same control, an equal one built for the same
    // record in its place, or the same painted row), "boş" (nothing that
    // takes a press), "soluk" (another record's control, which takes no
    // press and looks it), or the name of what would take the press.
    QString dinlenenSonucu(QPoint p, const QWidget *hedef, const QString &imza, const QRect &alan,
                           const std::optional<QString> &kayit, bool &sorun)
    {
        sorun = false;
        QWidget *altta = kabuk_->childAt(p);
        const QPoint genel = kabuk_->mapToGlobal(p);
        if (altta && altta == hedef && kayit) {
            if (boyaliKayit(altta, genel) == kayit)
                return QStringLiteral("kendisi");
        } else if (QWidget *simdi = tiklananOge(altta, kabuk_); !simdi) {
            return QStringLiteral("boş");
        } else if (!kayit && (simdi == hedef || (NisanIzi::imza(simdi) == imza && ekranda(simdi) == alan))) {
            return QStringLiteral("kendisi");
        }
        QWidget *simdi = altta && altta == hedef ? altta : tiklananOge(altta, kabuk_);
        if (PencereDuzeni::yerlesmeyeKalan(altta, genel).count() == 0) {
            sorun = true;
            return adi(simdi);
        }
        // A control of its own is washed out; a painted row shades itself.
        if (kayit)
            return QStringLiteral("soluk");
        const QList<QWidget *> golgeler = kabuk_->findChildren<QWidget *>(QStringLiteral("nisan_golgesi"));
        const bool golgeli = std::any_of(golgeler.cbegin(), golgeler.cend(), [p](const QWidget *g) {
            return g->isVisible() && g->geometry().contains(p);
        });
        sorun = !golgeli;
        return golgeli ? QStringLiteral("soluk") : QStringLiteral("soluk görünmeyen %1").arg(adi(simdi));
    }

    // The window's rules know a row's control by what tells it from the same
    // control of another row: its record, else what its row shows. Two
    // records' controls that look alike to them would take a press meant
    // for the one as one for the other, when a refresh slides one into the
    // other's place. Every list of the page is looked at: rows of controls
    // (by the key their controls share), list views entry by entry, and the
    // painted boarding list row by row.
    void ayirtDene(const QString &yer)
    {
        // `adli`: the rows name the records they stand for.
        const auto bak = [&](const QString &liste, const QStringList &kimlikler, bool adli) {
            if (kimlikler.size() < 2)
                return;
            ++ayirtListe_;
            ayirtSatir_ += int(kimlikler.size());
            if (adli)
                ++adliListe_;
            QHash<QString, int> sayilar;
            for (const QString &k : kimlikler)
                ++sayilar[k];
            const auto ayni = std::count_if(sayilar.cbegin(), sayilar.cend(), [](int n) { return n > 1; });
            if (ayni > 0)
                ayirtSorunlari_ << QStringLiteral("%1 › %2: %3 satırdan %4 kaydın denetimi bir başkasınınkiyle aynı")
                                       .arg(yer, liste, QString::number(kimlikler.size()), QString::number(ayni));
        };
        QHash<QString, QStringList> satirlar;
        QSet<QString> adlilar;
        QStringList sira;
        for (const TaramaOgesi &o : ogeler()) {
            if (o.alan != o.w->rect())
                continue;
            const QString anahtar = listeAnahtari(o.w, o.ad);
            if (!satirlar.contains(anahtar))
                sira << anahtar;
            satirlar[anahtar] << NisanIzi::imza(o.w);
            if (!basma_hedefi::kayitKimligi(o.w).isEmpty())
                adlilar.insert(anahtar);
        }
        for (const QString &anahtar : std::as_const(sira))
            bak(anahtar, satirlar.value(anahtar), adlilar.contains(anahtar));
        BolumYigini *y = yigin();
        for (QAbstractItemView *v : y ? y->findChildren<QAbstractItemView *>() : QList<QAbstractItemView *>()) {
            if (!v->isVisible() || !v->model())
                continue;
            QStringList kimlikler;
            bool adli = false;
            for (int r = 0; r < std::min(v->model()->rowCount(), 2000); ++r) {
                kimlikler << basma_hedefi::ogeKimligi(v->model()->index(r, 0));
                adli = adli || !v->model()->index(r, 0).data(basma_hedefi::kayitRolu).toString().isEmpty();
            }
            bak(adi(v), kimlikler, adli);
        }
        for (PansiyonListesi *l : y ? y->findChildren<PansiyonListesi *>() : QList<PansiyonListesi *>()) {
            if (!l->isVisible())
                continue;
            QStringList kimlikler;
            for (qsizetype i = 0; i < l->satirlar().size(); ++i) {
                const QPoint orta = l->dugmeAlani(i, PansiyonListesi::durumlar()[0]).center();
                kimlikler << basma_hedefi::boyaliKimligi(l, l->mapToGlobal(orta)).value_or(QString());
            }
            bak(adi(l), kimlikler, true);
        }
    }

    // The pointer rests on a row's control of each list while a colleague's
    // changes arrive one after another: a record added above it, records
    // taken away above it, the list sorted the other way; with the page at
    // its top and scrolled. At 0.3, 0.7, 1 and 2 s after each change a
    // press there must act on the row the pointer rested on, or on nothing
    // (and what came there looks it); last, a press is made. Each list is
    // printed with what was found.
    void dinlenenImleciDene(const QString &yer, const std::function<void()> &bastan)
    {
        const QString bolum = kabuk_->seciliAnahtar();
        // The lists of the page by their rows' key, how many rows each has
        // and whether it paints them: the widgets themselves are built anew
        // by every refresh below.
        QHash<QString, qsizetype> satirlar;
        QSet<QString> boyalilar;
        QStringList sira;
        const auto listeler = [this] {
            QHash<QString, QList<TaramaOgesi>> h;
            for (const TaramaOgesi &o : ogeler()) {
                // A painted list stands for its rows by their first button.
                if (o.alan != o.w->rect() && !o.ad.startsWith(QLatin1String("\"V\"")))
                    continue;
                h[listeAnahtari(o.w, o.ad)] << o;
            }
            return h;
        };
        for (const TaramaOgesi &o : ogeler()) {
            if (o.alan != o.w->rect() && !o.ad.startsWith(QLatin1String("\"V\"")))
                continue;
            const QString anahtar = listeAnahtari(o.w, o.ad);
            if (!satirlar.contains(anahtar))
                sira << anahtar;
            ++satirlar[anahtar];
            if (o.alan != o.w->rect())
                boyalilar.insert(anahtar);
        }
        // The longest lists first: the rows of records rather than a pair of
        // buttons that share a name.
        // A painted list first: the pills tried before it would narrow it.
        std::stable_sort(sira.begin(), sira.end(), [&satirlar, &boyalilar](const QString &a, const QString &b) {
            if (boyalilar.contains(a) != boyalilar.contains(b))
                return boyalilar.contains(a);
            return satirlar.value(a) > satirlar.value(b);
        });
        int denenen = 0;
        for (const QString &anahtar : std::as_const(sira)) {
            const bool boyali = boyalilar.contains(anahtar);
            if ((!boyali && satirlar.value(anahtar) < 2) || denenen >= 5)
                continue;
            bool denendi = false;
            for (const bool kaydirilmis : {false, true}) {
                bastan();
                QList<TaramaOgesi> ayni = listeler().value(anahtar);
                if (boyali && !ayni.isEmpty()) {
                    // Every row of the painted list, by its first button.
                    auto *liste = qobject_cast<PansiyonListesi *>(ayni[0].w);
                    ayni.clear();
                    for (qsizetype i = 0; liste && i < liste->satirlar().size(); ++i)
                        ayni.append({liste, liste->dugmeAlani(i, PansiyonListesi::durumlar()[0]), QStringLiteral("\"V\" (PansiyonListesi)")});
                }
                if (ayni.size() < 2) {
                    if (qEnvironmentVariableIsSet("KAVROLA_TARAMA_IZI"))
                        qInfo("%s (dinlenen imleç): %s listesinde %lld satır", qPrintable(yer), qPrintable(anahtar),
                              qlonglong(ayni.size()));
                    break;
                }
                QScrollArea *kaydirma = nullptr;
                for (QWidget *a = ayni[0].w->parentWidget(); a && !kaydirma && !a->isWindow(); a = a->parentWidget())
                    kaydirma = qobject_cast<QScrollArea *>(a);
                const bool kayar = kaydirma && kaydirma->verticalScrollBar()->maximum() > 0;
                if (kaydirilmis && !kayar)
                    break;
                const TaramaOgesi &hedef = kaydirilmis ? ayni[ayni.size() / 2] : ayni[1];
                // At its top: as little scrolled as shows the row.
                if (kaydirma)
                    kaydirma->verticalScrollBar()->setValue(0);
                if (!kaydirilmis)
                    gorunurYap(hedef);
                if (kaydirilmis) {
                    gorunurYap(hedef);
                    QScrollBar *c = kaydirma->verticalScrollBar();
                    if (c->value() == 0) {
                        const QPoint ic = hedef.w->mapTo(kaydirma->widget(), hedef.alan.center());
                        c->setValue(std::min(c->maximum(), ic.y() - kaydirma->viewport()->height() / 2));
                    }
                    if (c->value() == 0)
                        continue;
                }
                QTest::qWait(0);
                const QPoint p = hedef.w->mapTo(kabuk_, hedef.alan.center());
                QWidget *altta = kabuk_->childAt(p);
                if (!kabuk_->rect().contains(p) || (boyali ? altta != hedef.w : tiklananOge(altta, kabuk_) != hedef.w)) {
                    if (qEnvironmentVariableIsSet("KAVROLA_TARAMA_IZI"))
                        qInfo("%s (dinlenen imleç): %s yerinde değil, altında %s", qPrintable(yer), qPrintable(hedef.ad),
                              qPrintable(adi(altta)));
                    continue;
                }
                denendi = true;
                const QPointer<QWidget> hedefW(hedef.w);
                const QString imza = NisanIzi::imza(hedef.w);
                const QRect alan = ekranda(hedef.w);
                const std::optional<QString> kayit = boyaliKayit(hedef.w, kabuk_->mapToGlobal(p));
                const QString ad = QStringLiteral("%1 (dinlenen imleç, %2) › %3")
                                       .arg(yer, kaydirilmis ? QStringLiteral("kaydırılmış") : QStringLiteral("başında"),
                                            hedef.ad);
                const auto etkin = PencereDuzeni::yerlesmeSuresi;
                PencereDuzeni::yerlesmeSuresi = PencereDuzeni::olaganYerlesmeSuresi;
                const SahteSunucu::Json ilk = o_->sunucu.veri();
                // The row names its record, or a painted list the entry.
                const bool adli = kayit || !basma_hedefi::kayitKimligi(hedef.w).isEmpty();
                bool kayitlar = false;
                // The pointer comes to rest on it, on a hand's clock.
                ElSaati el;
                elleDinlen(kabuk_, p, el);
                QTest::qWait(elMs(150));
                qint64 ileri = 0;
                QStringList bulunan;
                // Each change and how it reaches the list: the quiet refresh,
                // the user's F5 (its answer in before the key is let go), the
                // two within a second, or a refresh while a chooser stands
                // over the pointer, closed then by Escape.
                using Degistir = void (*)(SahteSunucu::Json &);
                const std::tuple<const char *, Degistir, Getiris> degisimler[] = {
                    {"üstüne kayıt geldi, F5", &hepsineKopyaEkle, Getiris::f5},
                    {"üstünden kayıt gitti, sessiz tazeleme ve F5", &ustundekileriSil, Getiris::sessizVeF5},
                    {"sıra döndü", &sirasiniCevir, Getiris::sessiz},
                    {"seçim penceresi üstündeyken sıra döndü, Escape", &sirasiniCevir, Getiris::secim}};
                // What the list shows, row by row: whether a change reached it.
                const auto listeHali = [&]() -> QStringList {
                    QStringList l;
                    if (auto *pl = boyali ? qobject_cast<PansiyonListesi *>(hedefW.data()) : nullptr) {
                        for (const PansiyonSatiri &sat : pl->satirlar())
                            l << sat.ogrenciId;
                        return l;
                    }
                    for (const TaramaOgesi &o : listeler().value(anahtar))
                        l << NisanIzi::imza(o.w);
                    return l;
                };
                for (const auto &[degisimAdi, degistir, getiris] : degisimler) {
                    const QStringList onceki = listeHali();
                    degistir(o_->sunucu.veri());
                    getir(getiris);
                    QElapsedTimer gecen;
                    gecen.start();
                    // Past the keep-out of a window that closed.
                    if (getiris == Getiris::secim) {
                        const qint64 kapanis = PencereDuzeni::kapanisSuresi.count();
                        PencereDuzeni::saatiIlerlet(std::chrono::milliseconds(kapanis));
                        ileri += kapanis;
                    }
                    QStringList anlar;
                    for (const int araMs : {300, 700, 1000, 2000}) {
                        // The first in real time, the rest on the window's clock.
                        const qint64 kalan = elMs(araMs) - gecen.elapsed();
                        if (araMs == 300) {
                            QTest::qWait(int(std::max<qint64>(0, kalan)));
                        } else if (kalan > 0) {
                            PencereDuzeni::saatiIlerlet(std::chrono::milliseconds(kalan));
                            gecen = QElapsedTimer();
                            gecen.start();
                            ileri += kalan;
                        }
                        bool sorun = false;
                        const QString sonuc = dinlenenSonucu(p, hedefW, imza, alan, kayit, sorun);
                        if (anlar.isEmpty() || !anlar.last().endsWith(sonuc))
                            anlar << QStringLiteral("%1 s %2").arg(araMs / 1000.0).arg(sonuc);
                        if (sorun)
                            niyetSorunlari_ << QStringLiteral("%1: %2, %3 s sonra altında %4")
                                                   .arg(ad, QString::fromUtf8(degisimAdi))
                                                   .arg(araMs / 1000.0)
                                                   .arg(sonuc);
                    }
                    const QStringList sonraki = listeHali();
                    const bool degisti = sonraki != onceki;
                    // A colleague's copy beside every record gave it rows:
                    // its rows stand for records.
                    kayitlar = kayitlar || (degistir == &hepsineKopyaEkle && sonraki.size() > onceki.size());
                    bulunan << QStringLiteral("%1: %2").arg(QString::fromUtf8(degisimAdi),
                                                             degisti ? anlar.join(QStringLiteral(", ")) : QStringLiteral("liste değişmedi"));
                }
                bool sorun = false;
                const QString sonBasis = dinlenenSonucu(p, hedefW, imza, alan, kayit, sorun);
                const qsizetype yazma = yazmaSayisi(*o_);
                const auto ilkSayfa = sayfa();
                gozcu_->acilanlar.clear();
                gozcu_->kapat = false;
                saatleBas(kabuk_, p, el, ileri);
                gozcu_->kapat = true;
                yatis();
                PencereDuzeni::yerlesmeSuresi = etkin;
                const qsizetype eylem = eylemler(yazma, ilkSayfa);
                ++dinlenenDenenen_;
                qInfo("%s: %s; basış %s, %lld eylem", qPrintable(ad), qPrintable(bulunan.join(QStringLiteral("; "))),
                      qPrintable(sonBasis), qlonglong(eylem));
                if (kayitlar) {
                    ++kayitListesi_;
                    if (!adli)
                        adsizListeler_ << ad;
                }
                if (sonBasis != QLatin1String("kendisi") && eylem > 0)
                    niyetSorunlari_ << QStringLiteral("%1: imleç dururken altına %2 geldi ve basışı aldı").arg(ad, sonBasis);
                o_->sunucu.veri() = ilk;
                if (sayfa() != ilkSayfa || kabuk_->seciliAnahtar() != bolum)
                    sayfayaDon(bolum);
            }
            if (denendi)
                ++denenen;
        }
    }

    // Every control of the page in view, one of each kind: rows of a list
    // share their buttons' names, and the first row stands for them.
    void tara(const QString &yer)
    {
        const QString bolum = kabuk_->seciliAnahtar();
        ayirtDene(yer);
        // The slow hand meets the page as the first one did.
        const SahteSunucu::Json ilkVeri = yavasTara_ ? o_->sunucu.veri() : SahteSunucu::Json();
        QSet<QString> denenen;
        QHash<QString, int> adSayisi;
        QStringList yazanlar;
        QStringList soranlar;
        auto sonraki = [&](const QSet<QString> &atla, const QStringList *yalniz) -> std::pair<TaramaOgesi, QString> {
            for (const TaramaOgesi &o : ogeler()) {
                const QString anahtar = anahtari(o.w, o.ad);
                // Two places of a name at most: the rows of a long list
                // with rows of their own names stand for each other.
                if (!atla.contains(anahtar) && (!yalniz || yalniz->contains(anahtar)) && adSayisi.value(o.ad) < 2)
                    return {o, anahtar};
            }
            return {TaramaOgesi(), QString()};
        };
        for (int i = 0; i < 80; ++i) {
            const auto [o, anahtar] = sonraki(denenen, nullptr);
            if (!o.w)
                break;
            denenen.insert(anahtar);
            ++adSayisi[o.ad];
            const Sonuc s = dene(o, yer, olagan);
            if (s.yazdi)
                yazanlar << anahtar;
            if (s.sorupActi)
                soranlar << anahtar;
            if (kabuk_->seciliAnahtar() != bolum)
                sayfayaDon(bolum);
        }
        // Controls double-clicked once more, each the way `kip` says.
        const auto tekrarla = [&](const QStringList &anahtarlar, const Kip &kip) {
            QSet<QString> tekrar;
            for (int i = 0; i < anahtarlar.size(); ++i) {
                adSayisi.clear();
                const auto [o, anahtar] = sonraki(tekrar, &anahtarlar);
                if (!o.w)
                    break;
                tekrar.insert(anahtar);
                if (&kip != &hatali) {
                    const QString ad = o.ad + QString::fromUtf8(kip.ek);
                    if (yavasAdlar_.contains(ad))
                        continue;
                    yavasAdlar_.insert(ad);
                    ++yavasDenenen_;
                }
                dene(o, yer, kip);
                if (kabuk_->seciliAnahtar() != bolum)
                    sayfayaDon(bolum);
            }
        };
        // The same writes with the service failing them.
        o_->sunucu.veri()["yazma_hatasi"] = true;
        tekrarla(yazanlar, hatali);
        o_->sunucu.veri()["yazma_hatasi"] = false;
        if (yavasTara_) {
            QElapsedTimer sure;
            sure.start();
            if (!yazanlar.isEmpty()) {
                o_->sunucu.veri() = ilkVeri;
                Tazeleme::simdi();
                yatis();
            }
            tekrarla(yazanlar, gec);
            tekrarla(soranlar, yavas);
            yavasSure_ += sure.elapsed();
            // The hand that means two presses, and the late answer.
            const auto bastan = [&] {
                o_->sunucu.veri() = ilkVeri;
                Tazeleme::simdi();
                yatis();
            };
            for (RakamTuslari *t : yigin()->findChildren<RakamTuslari *>())
                rakamlariDene(t, yer);
            for (const QString &anahtar : std::as_const(yazanlar)) {
                if (soranlar.contains(anahtar) || yavasAdlar_.contains(anahtar + QStringLiteral(" (sırayla)")))
                    continue;
                yavasAdlar_.insert(anahtar + QStringLiteral(" (sırayla)"));
                bastan();
                siraylaDene(yer, anahtar);
                if (kabuk_->seciliAnahtar() != bolum)
                    sayfayaDon(bolum);
            }
            kastedilenleriDene(yer, yazanlar, soranlar, bastan);
            dinlenenImleciDene(yer, bastan);
            bastan();
            gecCevabiDene(yer);
            if (kabuk_->seciliAnahtar() != bolum)
                sayfayaDon(bolum);
        }
    }

private Q_SLOTS:
    void initTestCase()
    {
        AppTheme::yaziTipleriniKaydet();
        AppTheme::uygula(false);
        YonlendirmeAlani::baslamaBeklemesi = 24h;
        PencereDuzeni::kur();
        // The hand presses controls of a settled page; the checks of presses
        // on what just moved use the program's own settling time.
        PencereDuzeni::yerlesmeSuresi = 0ms;
    }

    void cleanupTestCase()
    {
        PencereDuzeni::yerlesmeSuresi = PencereDuzeni::olaganYerlesmeSuresi;
    }

    void bolumler_data()
    {
        QTest::addColumn<OkulHazirligi>("hazirla");
        QTest::addColumn<bool>("yavasTara");
        QTest::newRow("deneme okulu") << OkulHazirligi(&denemeOkulu) << true;
        QTest::newRow("büyük okul") << OkulHazirligi(&buyukOkul) << false;
    }
    void bolumler()
    {
        QFETCH(OkulHazirligi, hazirla);
        QFETCH(bool, yavasTara);
        yavasTara_ = yavasTara;
        denenen_ = 0;
        yavasDenenen_ = 0;
        dinlenenDenenen_ = 0;
        gecCevap_ = 0;
        durakliDenenen_ = 0;
        yavasSure_ = 0;
        ciftSorunlari_.clear();
        kaymaSorunlari_.clear();
        bildirimSorunlari_.clear();
        niyetSorunlari_.clear();
        ayirtSorunlari_.clear();
        ayirtListe_ = 0;
        ayirtSatir_ = 0;
        adliListe_ = 0;
        kayitListesi_ = 0;
        adsizListeler_.clear();
        EkranOrtami o;
        o_ = &o;
        SurenIstekler suren;
        suren_ = &suren;
        hazirla(o);
        o.okulKoduKaydet();
        o.kapsamAc();
        o.baslat();
        o.yoneticiGirisi();
        auto kabuk = std::make_unique<MasaustuKabuk>();
        kabuk_ = kabuk.get();
        kabuk->resize(1360, 860);
        kabuk->show();
        QVERIFY(QTest::qWaitForWindowExposed(kabuk.get()));
        PencereGozcusu gozcu(kabuk_);
        gozcu_ = &gozcu;
        yatis();

        QStringList anahtarlar;
        for (KenarOgesi *oge : kabuk->kenarCubugu()->ogeler())
            anahtarlar << oge->anahtar();
        QVERIFY(anahtarlar.size() >= 13);
        // KAVROLA_TARAMA_BOLUMLERI="pansiyon,mesem": only these sections, when
        // looking at a few screens.
        const QStringList yalniz = qEnvironmentVariable("KAVROLA_TARAMA_BOLUMLERI").split(QLatin1Char(','), Qt::SkipEmptyParts);
        for (const QString &anahtar : anahtarlar) {
            if (!yalniz.isEmpty() && !yalniz.contains(anahtar))
                continue;
            yavasAdlar_.clear();
            sekmeYolu_.clear();
            sayfayaDon(anahtar);
            QVERIFY2(kabuk_->seciliAnahtar() == anahtar, qPrintable(anahtar + QStringLiteral(" açılmadı")));
            tara(anahtar);
            sekmeler::gez(kabuk_, anahtar, [this] { yatis(); }, [this](const QString &sekme, const sekmeler::Yol &yol) {
                sekmeYolu_ = yol;
                tara(sekme);
            });
        }
        qInfo("%d denetim, %d yavaş (%lld ms), %d dinlenen imleç (sessiz tazeleme, F5, ikisi birden, seçim "
              "penceresi altında; kayıt geldi, gitti, sıra döndü), %d kayıt listesi, %lld tanesi kaydını adıyla anmıyor; %d listede %d satırın kaydı "
              "ayırt edildi, %d listenin satırları kaydını adıyla anıyor; %d geç cevap, %d basış duraklı",
              denenen_, yavasDenenen_, yavasSure_, dinlenenDenenen_, kayitListesi_, qlonglong(adsizListeler_.size()),
              ayirtListe_, ayirtSatir_, adliListe_, gecCevap_, durakliDenenen_);
        kabuk.reset();
        // A list of records whose rows do not name them leaves the rules to
        // tell its rows apart by their looks: that fails the walk.
        QStringList yeni = ciftSorunlari_ + bildirimSorunlari_ + kaymaSorunlari_ + niyetSorunlari_ + ayirtSorunlari_;
        for (const QString &liste : std::as_const(adsizListeler_))
            yeni << QStringLiteral("%1: kayıt listesinin satırları kaydını adıyla anmıyor").arg(liste);
        // One line each: a long failure message is cut short.
        for (const QString &sorun : yeni)
            qWarning("%s", qPrintable(sorun));
        QVERIFY2(yeni.isEmpty(), qPrintable(QStringLiteral("%1 sorun").arg(yeni.size())));
    }
};

KAVROLA_TEST(TstIsaretciTaramasi)
#include "tst_isaretci_taramasi.moc"
