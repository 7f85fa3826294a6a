#include "yardimci_tarama.h"

#include "bilesenler/bolum_yigini.h"
#include "bilesenler/dugmeler.h"
#include "bilesenler/kapanis_sorusu.h"
#include "bilesenler/kutular.h"
#include "bilesenler/tiklama/pencere_duzeni.h"
#include "bilesenler/yonlendirme.h"
#include "ekranlar/kabuk/masaustu_kabuk.h"
#include "ekranlar/ogrenciler/kiyafet_kontrol_ekrani.h"
#include "theme/app_theme.h"
#include "yardimci_sekmeler.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QApplication>
#include <QCheckBox>
#include <QDateTime>
#include <QDialog>
#include <QFileDialog>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QRadioButton>
#include <QRegularExpression>
#include <QScrollArea>
#include <QStyle>
#include <QStyleOptionButton>
#include <QTabBar>
#include <QTest>

namespace tarama {

namespace {

// The first row of a list that can be picked.
QModelIndex ilkSecilir(const QAbstractItemView *v)
{
    for (int r = 0; v->model() && r < v->model()->rowCount(v->rootIndex()); ++r) {
        const QModelIndex i = v->model()->index(r, 0, v->rootIndex());
        if ((i.flags() & Qt::ItemIsSelectable) && (i.flags() & Qt::ItemIsEnabled))
            return i;
    }
    return {};
}

// A control a press reaches: a button, a field, a row or card that shows
// the pointing hand, or a list with a row to pick (its first).
bool basilir(const QWidget *w)
{
    if (const auto *v = qobject_cast<const QAbstractItemView *>(w))
        return ilkSecilir(v).isValid();
    return qobject_cast<const QAbstractButton *>(w) || qobject_cast<const QLineEdit *>(w)
        || (w->testAttribute(Qt::WA_SetCursor) && w->cursor().shape() == Qt::PointingHandCursor);
}

// Where a hand presses a control: a box or a choice on its mark and text
// (the rest of a wide row takes no press), anything else in its middle.
QPoint basilacakYer(QWidget *w)
{
    const bool kutu = qobject_cast<QCheckBox *>(w);
    if (!kutu && !qobject_cast<QRadioButton *>(w))
        return w->rect().center();
    QStyleOptionButton o;
    o.initFrom(w);
    o.text = static_cast<QAbstractButton *>(w)->text();
    o.icon = static_cast<QAbstractButton *>(w)->icon();
    return w->style()->subElementRect(kutu ? QStyle::SE_CheckBoxClickRect : QStyle::SE_RadioButtonClickRect, &o, w).center();
}

// A notice's own button (an undo it offers).
bool bildirimde(const QWidget *w)
{
    for (const QWidget *a = w; a; a = a->parentWidget()) {
        if (a->objectName() == QLatin1String("ortak_bildirim"))
            return true;
    }
    return false;
}

QString gorunenAdi(const QWidget *w)
{
    QString ad;
    if (auto *d = qobject_cast<const QAbstractButton *>(w))
        ad = d->text();
    if (ad.isEmpty())
        ad = w->toolTip();
    if (ad.isEmpty())
        ad = w->objectName();
    if (ad.isEmpty())
        ad = w->accessibleName();
    return ad.simplified();
}

// A name with what tells one record from another left out: the id after
// its last "_" ("program_p-guz", "ogrenci_m-1") and every number.
QString sadeAd(QString ad)
{
    static const QRegularExpression kimlikli(QStringLiteral("[-\\d]"));
    static const QRegularExpression sayi(QStringLiteral("\\d+"));
    const qsizetype alt = ad.lastIndexOf(QLatin1Char('_'));
    if (alt > 0 && ad.mid(alt + 1).contains(kimlikli))
        ad = ad.left(alt + 1) + QLatin1Char('*');
    return ad.replace(sayi, QStringLiteral("#"));
}

// Controls of one kind stand for each other: rows of a list, the cells of
// a week, the times of a day. A filled cell is not an empty one.
QString turu(const QWidget *w)
{
    const auto etiketler = w->findChildren<QLabel *>();
    const bool dolu = !w->toolTip().isEmpty() || std::any_of(etiketler.begin(), etiketler.end(), [](const QLabel *e) {
        return e->isVisible() && !e->text().trimmed().isEmpty();
    });
    return dolu ? denetimAnahtari(w, true) + QStringLiteral("+") : denetimAnahtari(w, true);
}

// Brings a control into the view of the scroll areas around it.
void gorunureGetir(QWidget *w)
{
    for (QWidget *a = w->parentWidget(); a && !a->isWindow(); a = a->parentWidget()) {
        if (auto *k = qobject_cast<QScrollArea *>(a))
            k->ensureWidgetVisible(w, 0, 60);
    }
}

// A window no hand fills in here: the platform's file and print dialogs and
// the print preview (cancelled).
bool yabanci(const QWidget *w)
{
    const QString sinif = QString::fromLatin1(w->metaObject()->className());
    return qobject_cast<const QFileDialog *>(w) || sinif.contains(QLatin1String("Print"))
        || sinif.contains(QLatin1String("Onizleme")) || sinif.contains(QLatin1String("Webview"))
        || sinif.contains(QLatin1String("WebEngine"));
}

// The button of a window that goes ahead: the one in the primary role, else
// the one named so; it may wait for the fields to be filled in.
QAbstractButton *ileriDugmesi(QWidget *pencere)
{
    QAbstractButton *adli = nullptr;
    for (QAbstractButton *d : pencere->findChildren<QAbstractButton *>()) {
        if (!d->isVisible() || d->window() != pencere)
            continue;
        if (ortak::rolu(d) == DugmeRolu::birincil)
            return d;
        static const QStringList adlar{QStringLiteral("onay"), QStringLiteral("tamam"), QStringLiteral("kaydet"),
                                       QStringLiteral("devam")};
        if (!adli && adlar.contains(d->objectName().toLower()))
            adli = d;
    }
    return adli;
}

// A window that is a list to pick from: its first row that can be picked,
// and the view it is in.
std::optional<std::pair<QAbstractItemView *, QModelIndex>> ilkSatir(QWidget *pencere)
{
    for (QAbstractItemView *v : pencere->findChildren<QAbstractItemView *>()) {
        if (!v->isVisible() || v->window() != pencere)
            continue;
        if (const QModelIndex i = ilkSecilir(v); i.isValid())
            return std::pair{v, i};
    }
    return std::nullopt;
}

void satirSec(QAbstractItemView *v, const QModelIndex &i)
{
    v->scrollTo(i);
    QTest::mouseClick(v->viewport(), Qt::LeftButton, {}, v->visualRect(i).center());
}

// What a hand types into a window: fills what is empty, and when told,
// changes what is not and ticks every box and chip. True when the window
// holds something a hand could change that way.
bool doldur(QWidget *pencere, bool degistir)
{
    bool degisebilir = false;
    int n = 0;
    for (QLineEdit *e : pencere->findChildren<QLineEdit *>()) {
        if (!e->isVisible() || !e->isEnabled() || e->isReadOnly() || e->echoMode() != QLineEdit::Normal)
            continue;
        degisebilir = true;
        if (e->text().isEmpty())
            e->setText(QStringLiteral("Deneme %1").arg(++n));
        else if (degistir)
            e->setText(e->text() + QStringLiteral(" Deneme"));
        else
            continue;
        // As typed: the field's own signals run.
        Q_EMIT e->textEdited(e->text());
    }
    // Boxes and choice chips, ticked.
    for (QAbstractButton *k : pencere->findChildren<QAbstractButton *>()) {
        if (!k->isCheckable() || qobject_cast<QRadioButton *>(k) || !k->isVisible() || !k->isEnabled() || k->isChecked())
            continue;
        degisebilir = true;
        if (degistir)
            k->click();
    }
    return degisebilir;
}

// The platform's notes on what an offscreen window cannot do come with every
// window the sweep opens; they are not the test's.
QtMessageHandler taramaOncekiMesajIsleyici = nullptr;
std::chrono::milliseconds taramaOncekiGeriAlma{};

void taramaPlatformNotuz(QtMsgType tur, const QMessageLogContext &baglam, const QString &mesaj)
{
    if (mesaj.startsWith(QLatin1String("This plugin does not support")))
        return;
    taramaOncekiMesajIsleyici(tur, baglam, mesaj);
}

} // namespace

// What tells a control from the others of its window: its kind, its name
// and the names of its ancestors; `sade`, with the names as `sadeAd` leaves
// them, so that a row stands for the others of its list.
QString denetimAnahtari(const QWidget *w, bool sade)
{
    const auto ad = [sade](const QString &a) { return sade ? sadeAd(a) : a; };
    // A control's own name first: its text may say its state ("Yoklamayı
    // kaydet (2 yok)").
    const bool adli = !w->objectName().isEmpty() && !w->objectName().startsWith(QLatin1String("qt_"));
    QStringList zincir;
    for (const QWidget *a = w->parentWidget(); a && !a->isWindow(); a = a->parentWidget()) {
        if (!a->objectName().isEmpty() && !a->objectName().startsWith(QLatin1String("qt_")))
            zincir.prepend(ad(a->objectName()));
    }
    return QStringLiteral("%1|%2@%3").arg(QString::fromLatin1(w->metaObject()->className()),
                                          ad(adli ? w->objectName() : gorunenAdi(w)), zincir.join(QLatin1Char('/')));
}

// The controls of a window a press reaches, in their order, each keyed.
QList<Oge> ogeleri(const QList<QWidget *> &adaylar, const QWidget *pencere)
{
    QList<Oge> sonuc;
    QHash<QString, int> sayac;
    QHash<QString, int> yerSayaci;
    for (QWidget *w : adaylar) {
        if (!w->isVisible() || !w->isEnabled() || w->window() != pencere || !basilir(w))
            continue;
        // The tab bars' own arrows are not the page's, nor its tabs.
        bool sekmede = false;
        for (QWidget *a = w->parentWidget(); a && !sekmede; a = a->parentWidget())
            sekmede = qobject_cast<QTabBar *>(a) != nullptr;
        if (sekmede)
            continue;
        const QString anahtar = denetimAnahtari(w, false);
        const QString sayisiz = denetimAnahtari(w, true);
        sonuc.append({w, anahtar + QLatin1Char('#') + QString::number(sayac[anahtar]++), turu(w),
                      sayisiz + QLatin1Char('#') + QString::number(yerSayaci[sayisiz]++), gorunenAdi(w)});
    }
    return sonuc;
}

QString Yazma::yol() const
{
    QStringList l;
    for (const Adim &a : adimlar)
        l << a.ad;
    return l.join(QStringLiteral(" → "));
}

Gozcu::Gozcu(QWidget *kabuk, SurenIstekler &suren, const SahteSunucu &sunucu)
    : kabuk_(kabuk)
    , suren_(suren)
    , sunucu_(sunucu)
{
    connect(&saat_, &QTimer::timeout, this, &Gozcu::bak);
    saat_.start(15);
}

void Gozcu::sifirla()
{
    atilan.clear();
    menuSecenekleri.clear();
    soru = 0;
    baskaSoru = 0;
    reddedilen = false;
    degisebilir = false;
    plandanSapti = false;
}

QList<QWidget *> Gozcu::acik() const
{
    QList<QWidget *> l;
    for (QWidget *w : QApplication::topLevelWidgets()) {
        if (w != kabuk_ && w->isVisible() && w->windowType() != Qt::ToolTip
            && !w->inherits("QTipLabel"))
            l << w;
    }
    return l;
}

bool Gozcu::isiVar() const
{
    for (QWidget *w : acik()) {
        const auto it = std::find_if(izlenen_.begin(), izlenen_.end(), [w](const Izlenen &i) { return i.w == w; });
        if (it == izlenen_.end() || it->elendi == 0)
            return true;
    }
    return !plan.isEmpty();
}

bool Gozcu::istekBekliyor() const
{
    return suren_.sayi() > sunucu_.tutulanYanitlar();
}

void Gozcu::sonAdimsa()
{
    if (plan.size() == 1 && sonAdimdanOnce) {
        const auto f = std::exchange(sonAdimdanOnce, {});
        f();
    }
}

void Gozcu::bak()
{
    if (calisiyor_)
        return;
    calisiyor_ = true;
    const qint64 simdi = QDateTime::currentMSecsSinceEpoch();
    izlenen_.removeIf([](const Izlenen &i) { return !i.w || !i.w->isVisible(); });
    for (QWidget *w : acik()) {
        if (std::none_of(izlenen_.begin(), izlenen_.end(), [w](const Izlenen &i) { return i.w == w; }))
            izlenen_.append({w, simdi});
    }
    // The newest window first, once it has shown and loaded what it
    // loads; a window that was told to go ahead and is still there a
    // while later did not.
    bool bekleyen = false;
    for (auto it = izlenen_.rbegin(); it != izlenen_.rend(); ++it) {
        if (it->elendi != 0)
            continue;
        bekleyen = true;
        if (simdi - it->goruldu >= 30 && !istekBekliyor()) {
            it->ileri = !ele(it->w);
            it->elendi = simdi;
        }
        break;
    }
    if (!bekleyen && !istekBekliyor()) {
        for (Izlenen &i : izlenen_) {
            if (simdi - i.elendi < 150)
                continue;
            if (i.ileri) {
                // What was filled in does not do.
                reddedilen = true;
                if (!atilan.isEmpty() && atilan.last().tur == Adim::pencere)
                    atilan.removeLast();
                i.ileri = false;
            }
            i.elendi = simdi;
            if (auto *d = qobject_cast<QDialog *>(i.w.data()))
                d->reject();
            else
                i.w->close();
        }
    }
    calisiyor_ = false;
}

// Handles one window: true when it was sent away, false when one of its
// buttons was pressed to go ahead.
bool Gozcu::ele(QWidget *w)
{
    if (qEnvironmentVariableIsSet("KAVROLA_TARAMA_IZI"))
        qInfo("      pencere: %s \"%s\"", w->metaObject()->className(), qPrintable(w->windowTitle()));
    if (auto *m = qobject_cast<QMenu *>(w)) {
        menuSec(m);
        return true;
    }
    if (w->windowType() == Qt::Popup) {
        // A list a field opened while typed into.
        w->close();
        return true;
    }
    auto *d = qobject_cast<QDialog *>(w);
    if (!d) {
        w->close();
        return true;
    }
    if (d->objectName() == QLatin1String("ortak_cakisma")) {
        ++soru;
        if (auto *cevap = d->findChild<QAbstractButton *>(cakismaCevabi))
            cevap->click();
        else
            d->reject();
        return true;
    }
    if (yabanci(d)) {
        d->reject();
        return true;
    }
    // On the way to a planned step, a window with nothing to press (a
    // run's progress) goes by itself: it is waited out.
    if (!plan.isEmpty() && d->findChildren<QAbstractButton *>().isEmpty())
        return true;
    if (!plan.isEmpty()) {
        // The planned step: the first row of the window's list, or its
        // button, after the fields are filled in as before.
        const Adim a = plan.first();
        std::function<void()> adim;
        if (a.tur == Adim::pencere && a.anahtar == QLatin1String("liste")) {
            if (const auto satir = ilkSatir(d))
                adim = [satir] { satirSec(satir->first, satir->second); };
        } else if (a.tur == Adim::pencere) {
            doldur(d, a.degistir);
            for (const Oge &o : ogeleri(d->findChildren<QWidget *>(), d)) {
                if (auto *dugme = qobject_cast<QAbstractButton *>(o.w.data()); dugme && o.anahtar == a.anahtar)
                    adim = [dugme] { dugme->click(); };
            }
        }
        if (!adim) {
            plandanSapti = true;
            d->reject();
            return true;
        }
        sonAdimsa();
        plan.removeFirst();
        atilan << a;
        adim();
        return false;
    }
    if (!kesif) {
        ++baskaSoru;
        d->reject();
        return true;
    }
    const QString baslik = d->windowTitle().isEmpty() ? QString::fromLatin1(d->metaObject()->className())
                                                      : d->windowTitle();
    // A form: filled in, then its button that goes ahead.
    if (QAbstractButton *ileri = ileriDugmesi(d)) {
        degisebilir = doldur(d, degistir) || degisebilir;
        if (!ileri->isEnabled()) {
            reddedilen = true;
            d->reject();
            return true;
        }
        QString anahtar;
        for (const Oge &o : ogeleri(d->findChildren<QWidget *>(), d)) {
            if (o.w == ileri)
                anahtar = o.anahtar;
        }
        atilan << Adim{Adim::pencere, anahtar, QStringLiteral("%1: %2").arg(baslik, gorunenAdi(ileri)), {}, degistir};
        ileri->click();
        return false;
    }
    // A list to pick from: its first row.
    if (const auto satir = ilkSatir(d)) {
        atilan << Adim{Adim::pencere, QStringLiteral("liste"),
                       QStringLiteral("%1: %2").arg(baslik, satir->second.data().toString().section(QLatin1Char('\n'), 0, 0)),
                       {}, false};
        satirSec(satir->first, satir->second);
        return false;
    }
    // A sheet of choices: its first.
    for (const Oge &o : ogeleri(d->findChildren<QWidget *>(), d)) {
        if (qobject_cast<SecenekDugmesi *>(o.w.data())) {
            atilan << Adim{Adim::pencere, o.anahtar, QStringLiteral("%1: %2").arg(baslik, o.ad), {}, false};
            qobject_cast<QAbstractButton *>(o.w.data())->click();
            return false;
        }
    }
    reddedilen = true;
    d->reject();
    return true;
}

void Gozcu::menuSec(QMenu *m)
{
    QList<QAction *> secenekler;
    for (QAction *a : m->actions()) {
        if (a->isVisible() && a->isEnabled() && !a->isSeparator() && !a->text().isEmpty())
            secenekler << a;
    }
    if (!plan.isEmpty() && plan.first().tur == Adim::menu) {
        const Adim a = plan.first();
        for (QAction *e : std::as_const(secenekler)) {
            if (e->text() != a.anahtar)
                continue;
            sonAdimsa();
            plan.removeFirst();
            atilan << a;
            m->setActiveAction(e);
            QTest::keyClick(m, Qt::Key_Return);
            return;
        }
        plandanSapti = true;
    } else {
        for (QAction *e : std::as_const(secenekler))
            menuSecenekleri << e->text();
    }
    m->close();
}

void baslangic()
{
    AppTheme::yaziTipleriniKaydet();
    AppTheme::uygula(false);
    YonlendirmeAlani::baslamaBeklemesi = std::chrono::hours(24);
    // The undo of a new dress-code record waits for the hand.
    taramaOncekiGeriAlma = std::exchange(KiyafetKontrolEkrani::geriAlmaSuresi, std::chrono::hours(24));
    PencereDuzeni::kur();
    // The hand presses controls of a settled page.
    PencereDuzeni::yerlesmeSuresi = std::chrono::milliseconds(0);
    taramaOncekiMesajIsleyici = qInstallMessageHandler(taramaPlatformNotuz);
}

void bitis()
{
    qInstallMessageHandler(taramaOncekiMesajIsleyici);
    PencereDuzeni::yerlesmeSuresi = PencereDuzeni::olaganYerlesmeSuresi;
    KiyafetKontrolEkrani::geriAlmaSuresi = taramaOncekiGeriAlma;
}

void sorunlariYaz(const QStringList &sorunlar)
{
    for (const QString &sorun : sorunlar)
        qWarning("%s", qPrintable(sorun));
}

Tarayici::Tarayici() = default;

Tarayici::~Tarayici()
{
    kapat();
}

void Tarayici::kapat()
{
    gozcu_.reset();
    kabuk_.reset();
}

std::optional<SahteSunucu::YazmaUcu> Tarayici::ucu(const QString &rota) const
{
    for (const SahteSunucu::YazmaUcu &u : o_->sunucu.yazmaUclari()) {
        if (u.yontem + QLatin1Char(' ') + u.kalip == rota)
            return u;
    }
    return std::nullopt;
}

bool Tarayici::gez()
{
    o_ = std::make_unique<EkranOrtami>();
    suren_ = std::make_unique<SurenIstekler>();
    izi_ = std::make_unique<YazmaIzi>();
    EkranOrtami &o = *o_;
    sure_.start();
    const QString anahtar = bellekAnahtari();
    o.sunucu.veri()["okul"]["moduller"] = o.sunucu.veri()["ana_sayfa"]["modul_setleri"]["tam"];
    // Photos on, so that switching them off offers to delete them.
    o.sunucu.veri()["okul"]["ogrenci_fotografi"] = true;
    // A dress-code record of today, which can be corrected; the first
    // student a search finds has none, so that a new one is made (and
    // undone).
    const Json &ogrenci = o.sunucu.veri()["ogrenciler"]["ogrenciler"][1];
    const std::string bugun =
        o.sunucu.veri().value("bugun", QDate::currentDate().toString(Qt::ISODate).toStdString());
    o.sunucu.veri()["kiyafet"]["ihlaller"].push_back(
        {{"id", "ih-bugun"}, {"ogrenci_id", ogrenci["id"]}, {"tarih", bugun},
         {"zaman", QDateTime::currentDateTimeUtc().toString(Qt::ISODate).toStdString()}, {"kriterler", {"Saç"}},
         {"aciklama", ""}, {"kaydeden", "Zeynep Şahin"}, {"duzeltildi", false}});
    o.okulKoduKaydet();
    o.kapsamAc();
    o.baslat();
    o.yoneticiGirisi();
    ilkVeri_ = o.sunucu.veri();
    // The other sweep walked the same program on the same school today.
    if (bellektenOku(anahtar)) {
        qInfo("%lld sayfa, %lld yazma, önceki taramadan (%s)", qlonglong(sayfalar_.size()), qlonglong(yazmalar_.size()),
              qPrintable(bellekYolu()));
        return true;
    }

    // The pages: every section, or the tabs it shows.
    if (!sayfayaGit(QStringLiteral("ana"), {})) {
        hata_ = QStringLiteral("ana sayfa açılmadı");
        return false;
    }
    QStringList bolumler;
    for (KenarOgesi *oge : kabuk_->kenarCubugu()->ogeler())
        bolumler << oge->anahtar();
    if (bolumler.size() < 13) {
        hata_ = QStringLiteral("%1 bölüm var").arg(bolumler.size());
        return false;
    }
    for (const QString &bolum : std::as_const(bolumler)) {
        if (!sekmeler::bolumeGec(kabuk_.get(), bolum)) {
            hata_ = bolum + QStringLiteral(" açılmadı");
            return false;
        }
        bekle();
        const qsizetype ilk = sayfalar_.size();
        sekmeler::gez(kabuk_.get(), bolum, [this] { bekle(); }, [&](const QString &, const sekmeler::Yol &y) {
            QStringList metinler;
            for (const auto &[cubuk, i] : y)
                metinler << (cubuk ? cubuk->tabText(i) : QString());
            sayfalar_.append({bolum, metinler});
        });
        if (sayfalar_.size() == ilk)
            sayfalar_.append({bolum, {}});
    }
    for (const auto &[bolum, sekmeler] : std::as_const(sayfalar_)) {
        const QString ad = QStringList(QStringList{bolum} + sekmeler).join(QStringLiteral(" › "));
        if (!sayfayaGit(bolum, sekmeler)) {
            hata_ = ad + QStringLiteral(" açılmadı");
            return false;
        }
        gezilenSayfalar_.insert(QString::fromLatin1(ustSayfa()->metaObject()->className()) + QLatin1Char('|'));
        kesfet({bolum, sekmeler, {}, {}, ad}, 0);
    }
    kapat();
    // The saves of a page's own record found while it held nothing
    // unsaved are tried after an edit of the page: such a page may rightly
    // take a colleague's copy without asking when nothing of the user's
    // is at stake.
    for (Yazma &y : yazmalar_) {
        const auto duzenleme = duzenlemeler_.constFind(duzenlemeYeri(y.sayfa, y.adimlar.mid(0, y.kisaYer)));
        if (!y.temizdi || duzenleme == duzenlemeler_.cend() || !kendiRotalari_.value(y.sayfa).contains(y.rota))
            continue;
        for (qsizetype i = duzenleme->size() - 1; i >= 0; --i) {
            y.adimlar.insert(y.kisaYer, duzenleme->at(i));
            y.tamYol.insert(y.tamYer, duzenleme->at(i));
        }
    }
    qInfo("%lld sayfa, %lld yazma bulundu (%lld ms)", qlonglong(sayfalar_.size()), qlonglong(yazmalar_.size()),
          qlonglong(sure_.elapsed()));
    bellegeYaz(anahtar);
    return true;
}

QStringList Tarayici::yazmalariDene(const std::function<bool(const Yazma &)> &secici,
                                   const std::function<QStringList(const Yazma &, QString &)> &dene,
                                   const std::function<QString(const Yazma &)> &satir)
{
    sure_.restart();
    QStringList sorunlar;
    qsizetype denenen = 0;
    const QString yalniz = qEnvironmentVariable("KAVROLA_TARAMA_YAZMALARI");
    for (const Yazma &y : std::as_const(yazmalar_)) {
        if (!secici(y) || (!yalniz.isEmpty() && !satir(y).contains(yalniz)))
            continue;
        ++denenen;
        QString durum;
        const QStringList sorun = dene(y, durum);
        const QString ad = satir(y);
        // How it went, and what went wrong.
        QStringList satirda = sorun;
        if (!durum.isEmpty())
            satirda.prepend(durum);
        qInfo("%s | %s", qPrintable(ad), qPrintable(satirda.join(QStringLiteral("; "))));
        for (const QString &x : sorun)
            sorunlar << ad + QStringLiteral(": ") + x;
    }
    kapat();
    qInfo("%lld yazma denendi (%lld ms)", qlonglong(denenen), qlonglong(sure_.elapsed()));
    sorunlariYaz(sorunlar);
    return sorunlar;
}

Tarayici::Varis Tarayici::git(const Yazma &y, const std::function<bool()> &once)
{
    Varis v;
    // The short way, else everything the sweep did on the page before.
    for (const QList<Adim> *aday : {&y.adimlar, &y.tamYol}) {
        if (!sayfayaGit(y.bolum, y.sekmeler))
            break;
        bool oldu = false;
        v.yol = aday;
        v.sonBasis = aday->size() - 1;
        while (v.sonBasis > 0 && aday->at(v.sonBasis).tur != Adim::bas)
            --v.sonBasis;
        v.sonuc = yurut(aday->mid(0, v.sonBasis));
        v.sayfalar = yigin() ? yigin()->sayfaSayisi() : 0;
        if (v.sonuc)
            v.sonuc = yurut(aday->mid(v.sonBasis), [&] { oldu = !once || once(); });
        if (v.sonuc && oldu)
            return v;
    }
    v.sonuc.reset();
    return v;
}

bool Tarayici::butunMu(const SahteSunucu::Kayit &k) const
{
    const std::optional<SahteSunucu::YazmaUcu> u = ucu(k.yontem + QLatin1Char(' ') + k.kalip);
    return u && u->butun;
}

void Tarayici::bekle(int enFazlaMs)
{
    // A window answered that waits for an answer held back is not waited
    // for either.
    const auto mesgul = [this] { return gozcu_->mesgul() && (o_->sunucu.tutulanYanitlar() == 0 || gozcu_->isiVar()); };
    sakinlesene(*o_, *suren_, kabuk_.get(), {30, 10, enFazlaMs, mesgul, true});
}

BolumYigini *Tarayici::yigin() const
{
    return kabuk_->yigin(kabuk_->seciliAnahtar());
}

QWidget *Tarayici::ustSayfa() const
{
    BolumYigini *y = yigin();
    return y ? y->ustSayfa() : nullptr;
}

// The controls of the page in view, or of `kok` in it.
QList<Oge> Tarayici::ogeler(const QWidget *kok) const
{
    if (!kok)
        kok = yigin();
    if (!kok)
        return {};
    // The notice at the window's foot belongs to the page that raised it.
    QList<QWidget *> adaylar = kok->findChildren<QWidget *>();
    for (QWidget *b : kabuk_->findChildren<QWidget *>(QStringLiteral("ortak_bildirim"), Qt::FindDirectChildrenOnly))
        adaylar << b->findChildren<QWidget *>();
    return ogeleri(adaylar, kabuk_.get());
}

// A fresh shell on the school as it was, on the page of a section and
// its tabs.
bool Tarayici::sayfayaGit(const QString &bolum, const QStringList &sekmeler)
{
    ++kabukSayaci_;
    gozcu_.reset();
    kabuk_.reset();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    o_->sunucu.veri() = ilkVeri_;
    bool bitti = false;
    [](Oturum *o, bool &b) -> QCoro::Task<> {
        co_await o->profilYenile();
        b = true;
    }(o_->oturum, bitti);
    (void)QTest::qWaitFor([&] { return bitti; }, 5000);
    kabuk_ = std::make_unique<MasaustuKabuk>();
    kabuk_->resize(1360, 860);
    kabuk_->show();
    (void)QTest::qWaitForWindowExposed(kabuk_.get());
    gozcu_ = std::make_unique<Gozcu>(kabuk_.get(), *suren_, o_->sunucu);
    kabuk_->sec(bolum);
    bekle();
    return sekmeleriSec(sekmeler);
}

bool Tarayici::sekmeleriSec(const QStringList &sekmeler)
{
    for (const QString &sekme : sekmeler) {
        bool bulundu = false;
        for (QTabBar *c : kabuk_->findChildren<QTabBar *>()) {
            if (!c->isVisible())
                continue;
            for (int i = 0; i < c->count() && !bulundu; ++i) {
                if (c->tabText(i) == sekme) {
                    c->setCurrentIndex(i);
                    bulundu = true;
                }
            }
            if (bulundu)
                break;
        }
        if (!bulundu)
            return false;
        bekle();
    }
    return true;
}


// Whether a page under `kok` holds unsaved work.
bool Tarayici::kirli(QWidget *kok)
{
    return kok && KapanisSorusu::varMi(kok);
}

// Presses a control of the page, the windows that open met by the plan
// (then explored, when `kesif`), and waits until all has settled.
Tarayici::Sonuc Tarayici::bas(const Oge &oge, const QList<Adim> &plan, bool kesif, bool degistir,
                              const std::function<void()> &once)
{
    Sonuc s;
    const QString bolum = kabuk_->seciliAnahtar();
    const int sayfalar = yigin() ? yigin()->sayfaSayisi() : 0;
    const bool kirliydi = kirli(ustSayfa());
    const qsizetype kayit = o_->sunucu.kayitlar().size();
    const qsizetype iz = izi_->yazmalar().size();
    gozcu_->sifirla();
    gozcu_->plan = plan;
    gozcu_->kesif = kesif;
    gozcu_->degistir = degistir;
    gozcu_->sonAdimdanOnce = plan.isEmpty() ? std::function<void()>() : once;
    if (plan.isEmpty() && once)
        once();
    QPointer<QWidget> w = oge.w;
    // A notice of what went before covers what lies under it; the hand
    // waits for it to go, unless it presses the notice's own button.
    if (w && !bildirimde(w))
        ortak::bildirimiGizle(kabuk_.get());
    gorunureGetir(w);
    QTest::qWait(0);
    if (w && w->isVisible()) {
        // A list: its first row.
        auto *v = qobject_cast<QAbstractItemView *>(w.data());
        const QModelIndex satir = v ? ilkSecilir(v) : QModelIndex();
        if (v && satir.isValid())
            v->scrollTo(satir);
        const QPoint nokta = v ? v->viewport()->mapTo(kabuk_.get(), v->visualRect(satir).center())
                               : w->mapTo(kabuk_.get(), basilacakYer(w));
        QWidget *altta = kabuk_->childAt(nokta);
        if (altta == w || w->isAncestorOf(altta))
            elleTikla(kabuk_.get(), nokta);
        else
            s.ortulu = true;
    }
    bekle();
    // Each write the service took, with how the client sent it: the
    // client's writes in the order they went, matched by method and path.
    QList<YazmaIzi::Yazma> izler = izi_->yazmalar().mid(iz);
    const QList<SahteSunucu::Kayit> &k = o_->sunucu.kayitlar();
    for (qsizetype i = kayit; i < k.size(); ++i) {
        if (k[i].yontem == QLatin1String("GET"))
            continue;
        s.yazilanlar << k[i];
        const auto eslesen = std::find_if(izler.begin(), izler.end(), [&](const YazmaIzi::Yazma &y) {
            return y.yontem == k[i].yontem && y.yol == k[i].yol;
        });
        s.turler << (eslesen == izler.end() ? -1 : int(eslesen->tur));
        if (eslesen != izler.end())
            izler.erase(eslesen);
    }
    s.adimlar << Adim{Adim::bas, oge.anahtar, oge.ad, oge.yer, false};
    s.adimlar << gozcu_->atilan;
    s.menu = gozcu_->menuSecenekleri;
    s.reddedilen = gozcu_->reddedilen;
    s.degisebilir = gozcu_->degisebilir;
    s.plandanSapti = gozcu_->plandanSapti || !gozcu_->plan.isEmpty();
    s.soru = gozcu_->soru;
    s.baskaSoru = gozcu_->baskaSoru;
    s.bolumDegisti = kabuk_->seciliAnahtar() != bolum;
    const int simdi = yigin() ? yigin()->sayfaSayisi() : 0;
    s.sayfaAcildi = !s.bolumDegisti && simdi > sayfalar;
    s.sayfaKapandi = !s.bolumDegisti && simdi < sayfalar;
    const bool yerinde = !s.bolumDegisti && !s.sayfaAcildi && !s.sayfaKapandi;
    s.kirlendi = yerinde && !kirliydi && kirli(ustSayfa());
    s.temizlendi = yerinde && kirliydi && !kirli(ustSayfa());
    gozcu_->plan.clear();
    gozcu_->kesif = false;
    return s;
}

// A control by its key; else the one in its place (its numbers, its
// record may have changed).
std::optional<Oge> Tarayici::bul(const QString &anahtar, const QString &yer) const
{
    const QList<Oge> hepsi = ogeler();
    for (const Oge &o : hepsi) {
        if (o.anahtar == anahtar)
            return o;
    }
    for (const Oge &o : hepsi) {
        if (!yer.isEmpty() && o.yer == yer)
            return o;
    }
    return std::nullopt;
}

// Runs the steps from the page as shown; `once` runs right before the
// last one. The result of the last press.
std::optional<Tarayici::Sonuc> Tarayici::yurut(const QList<Adim> &adimlar, const std::function<void()> &once)
{
    std::optional<Sonuc> son = Sonuc();
    yurutmeHatasi_.clear();
    for (qsizetype i = 0; i < adimlar.size();) {
        if (adimlar[i].tur != Adim::bas)
            return std::nullopt;
        qsizetype j = i + 1;
        while (j < adimlar.size() && adimlar[j].tur != Adim::bas)
            ++j;
        const std::optional<Oge> oge = bul(adimlar[i].anahtar, adimlar[i].yer);
        if (!oge) {
            yurutmeHatasi_ = adimlar[i].ad + QStringLiteral(" yok");
            return std::nullopt;
        }
        const bool sonuncu = j == adimlar.size();
        son = bas(*oge, adimlar.mid(i + 1, j - i - 1), false, false, sonuncu ? once : std::function<void()>());
        if (son->plandanSapti || son->ortulu) {
            yurutmeHatasi_ = adimlar[i].ad + (son->ortulu ? QStringLiteral(" örtülü") : QStringLiteral(" penceresi beklenen gibi değil"));
            return std::nullopt;
        }
        i = j;
    }
    return son;
}

bool Tarayici::yazdi(const Sonuc &s)
{
    return std::any_of(s.yazilanlar.begin(), s.yazilanlar.end(),
                       [](const SahteSunucu::Kayit &k) { return k.durum >= 200 && k.durum < 300; });
}

bool Tarayici::butunYazdi(const Sonuc &s) const
{
    return std::any_of(s.yazilanlar.begin(), s.yazilanlar.end(), [this](const SahteSunucu::Kayit &k) { return butunMu(k); });
}


// A page as the steps before left it, for its edits.
QString Tarayici::duzenlemeYeri(const QString &sayfa, const QList<Adim> &onek)
{
    QString yer = sayfa;
    for (const Adim &a : onek)
        yer += QLatin1Char('|') + a.anahtar;
    return yer;
}

// A fresh shell on the page of `n`: by the short way, else the long one.
bool Tarayici::noktayaGit(const Nokta &n)
{
    if (!sayfayaGit(n.bolum, n.sekmeler))
        return false;
    if (n.onek.isEmpty() || yurut(n.onek))
        return true;
    return sayfayaGit(n.bolum, n.sekmeler) && yurut(n.tamOnek).has_value();
}

// Notes the writes of a press to whole records.
void Tarayici::yolNotEt(QHash<QString, QList<Yazma>> &yollar, const Sonuc &s, const Nokta &n,
                        const QList<Adim> &gecmis, bool temizdi)
{
    QList<Yazma> &sayfadakiler = yollar[n.sayfa];
    // Each kind of control of a page once.
    const QString tur = s.adimlar.first().yer.section(QLatin1Char('#'), 0, 0);
    if ( std::any_of(sayfadakiler.begin(), sayfadakiler.end(), [&](const Yazma &y) {
            return y.adimlar.last().yer.section(QLatin1Char('#'), 0, 0) == tur;
        }))
        return;
    SahteSunucu::Kayit ornek;
    for (const SahteSunucu::Kayit &k : s.yazilanlar) {
        if (k.durum >= 200 && k.durum < 300) {
            ornek = k;
            break;
        }
    }
    sayfadakiler << Yazma{ornek.kalip.isEmpty() ? QString() : ornek.yontem + QLatin1Char(' ') + ornek.kalip,
                          n.bolum,
                          n.sekmeler,
                          n.onek + s.adimlar,
                          n.tamOnek + gecmis + s.adimlar,
                          ornek,
                          n.sayfa,
                          temizdi,
                          n.onek.size(),
                          n.tamOnek.size() + gecmis.size()};
}

void Tarayici::kaydet(const Sonuc &s, const Nokta &n, const QList<Adim> &gecmis, bool temizdi)
{
    for (qsizetype i = 0; i < s.yazilanlar.size(); ++i) {
        const SahteSunucu::Kayit &k = s.yazilanlar[i];
        const int tur = s.turler.value(i, -1);
        if (!k.kalip.isEmpty()) {
            yazilanRotalar_.insert(k.yontem + QLatin1Char(' ') + k.kalip);
            rotaTurleri_[k.yontem + QLatin1Char(' ') + k.kalip].insert(tur);
        }
        // A write of the client on a record the user saw: every one but
        // those it says act on nothing the user saw.
        const bool gorulen = tur >= 0 && YazmaTuru(tur) != YazmaTuru::gorulmeyen;
        if ((!gorulen && !s.temizlendi) || k.durum < 200 || k.durum >= 300)
            continue;
        const QString rota = k.yontem + QLatin1Char(' ') + k.kalip;
        // The page's own record: what it writes with one press, or
        // after an edit.
        if (butunMu(k) && (s.adimlar.size() == 1 || !temizdi))
            kendiRotalari_[n.sayfa].insert(rota);
        Yazma y{rota,     n.bolum,  n.sekmeler,     n.onek + s.adimlar, n.tamOnek + gecmis + s.adimlar,
                k,        n.sayfa,  temizdi,        n.onek.size(),      n.tamOnek.size() + gecmis.size(),
                s.temizlendi, tur >= 0 ? YazmaTuru(tur) : YazmaTuru::dogrudan};
        // One control of a kind writes for the others; the shorter way
        // to it is kept.
        static const QRegularExpression sayi(QStringLiteral("\\d+"));
        QString son = y.adimlar.last().anahtar.section(QLatin1Char('#'), 0, 0);
        son.replace(sayi, QStringLiteral("#"));
        const QString anahtar = y.rota + QLatin1Char('|') + y.yer() + QLatin1Char('|') + son;
        if (const auto it = bulunanlar_.constFind(anahtar); it != bulunanlar_.cend()) {
            if (yazmalar_[*it].adimlar.size() <= y.adimlar.size())
                continue;
            yazmalar_[*it] = y;
            continue;
        }
        bulunanlar_.insert(anahtar, yazmalar_.size());
        yazmalar_ << y;
        if (qEnvironmentVariableIsSet("KAVROLA_TARAMA_IZI"))
            qInfo("  yazma: %s (%s: %s)", qPrintable(y.rota), qPrintable(y.yer()), qPrintable(y.yol()));
    }
}

// Presses each kind of control of the page once (or, with `yalniz`,
// those in the places given, which an earlier step made pressable),
// from the state the steps of `n` left, and goes on from what each press
// made pressable or opened. Gives what it did, when the page is still
// the one it found.
QList<Adim> Tarayici::kesfet(const Nokta &n, int derinlik, const std::optional<QSet<QString>> &yalniz,
                             bool acilanSayfa)
{
    QPointer<QWidget> kok = ustSayfa();
    QList<Adim> gecmis;
    QSet<QString> denenen;
    const int kabuk = kabukSayaci_;
    bool tamam = true;
    for (int sira = 0; sira < 200; ++sira) {
        // The page went (its own "Geri", a shell made afresh): the way
        // to it again.
        if (!kok || !kok->isVisible()) {
            if (!noktayaGit(n)) {
                tamam = false;
                break;
            }
            kok = ustSayfa();
            gecmis.clear();
        }
        const QString sayfa = n.sayfa + QLatin1Char('|');
        std::optional<Oge> secilen;
        QList<Oge> adaylar = ogeler(kok);
        // On a page opened over another, its way back comes last.
        if (acilanSayfa)
            std::reverse(adaylar.begin(), adaylar.end());
        for (const Oge &o : std::as_const(adaylar)) {
            // A control pressed twice on a page, in two states of it, is
            // not pressed in a third.
            // A list is pressed where a press brought it up (what a search
            // found); those a page shows from the start are not, to keep the
            // walk short.
            if (denenen.contains(o.tur) || bosa_.contains(sayfa + o.tur) || (yalniz && !yalniz->contains(o.yer))
                || qobject_cast<QLineEdit *>(o.w.data()) || denemeler_.value(sayfa + o.yer) >= 2
                || (!yalniz && qobject_cast<QAbstractItemView *>(o.w.data())))
                continue;
            secilen = o;
            break;
        }
        if (!secilen)
            break;
        denenen.insert(secilen->tur);
        ++denemeler_[sayfa + secilen->yer];
        QSet<QString> onceki;
        QList<std::pair<QString, const QMetaObject *>> turler;
        QSet<QString> sirada; // kinds still to try here
        for (const Oge &o : ogeler(kok)) {
            onceki.insert(o.yer);
            turler.append({o.tur, o.w->metaObject()});
            if (!yalniz || yalniz->contains(o.yer))
                sirada.insert(o.tur);
        }
        const QMetaObject *secilenSinifi = secilen->w->metaObject();
        const QString girinti(derinlik * 2, QLatin1Char(' '));
        if (qEnvironmentVariableIsSet("KAVROLA_TARAMA_IZI"))
            qInfo("%s%s › %s (%lld ms)", qPrintable(girinti),
                  qPrintable(QStringList(QStringList{n.bolum} + n.sekmeler).join(QStringLiteral(" › "))),
                  qPrintable(secilen->ad), qlonglong(sure_.elapsed()));
        const bool temizdi = !kirli(kok);
        Sonuc s = bas(*secilen, {}, true, false);
        // Filled in as it was, the window led nowhere: once more with
        // every field changed and every box ticked.
        if (pencereli(s) && etkisiz(s, onceki, kok)) {
            if (const std::optional<Oge> tekrar = bul(secilen->anahtar, secilen->yer))
                s = bas(*tekrar, {}, true, true);
        }
        kaydet(s, n, gecmis, temizdi);
        if (const QString yer = duzenlemeYeri(n.sayfa, n.onek);
            s.kirlendi && !butunYazdi(s) && !duzenlemeler_.contains(yer))
            duzenlemeler_.insert(yer, s.adimlar);
        // An edit that wrote nothing, or a plain press that wrote a part of
        // a record straight, and stayed on the page.
        if (!s.sayfaAcildi && !s.sayfaKapandi && !s.bolumDegisti) {
            if (s.kirlendi && s.yazilanlar.isEmpty())
                yolNotEt(duzenlemeYollari_, s, n, gecmis, temizdi);
            else if (!s.kirlendi && yazdi(s) && !butunYazdi(s) && s.adimlar.size() == 1)
                yolNotEt(isaretYollari_, s, n, gecmis, temizdi);
        }
        if (qEnvironmentVariableIsSet("KAVROLA_TARAMA_IZI")) {
            QStringList yazilan;
            for (const SahteSunucu::Kayit &k : s.yazilanlar)
                yazilan << QStringLiteral("%1 %2 %3").arg(k.yontem, k.yol).arg(k.durum);
            QStringList adimlar;
            for (const Adim &a : s.adimlar)
                adimlar << a.ad;
            qInfo("%s  = [%s] {%s}%s%s%s%s%s", qPrintable(girinti), qPrintable(yazilan.join(QStringLiteral(", "))),
                  qPrintable(adimlar.join(QStringLiteral(" → "))), s.reddedilen ? " reddedildi" : "",
                  s.sayfaAcildi ? " sayfa" : "", s.sayfaKapandi ? " kapandı" : "", s.bolumDegisti ? " bölüm" : "",
                  s.kirlendi ? " kirli" : "");
        }
        const QList<Adim> basmadanOnce = gecmis;
        if (!s.sayfaAcildi && !s.bolumDegisti)
            gecmis << s.adimlar;
        // A menu: each entry is a control of its own.
        for (const QString &secenek : std::as_const(s.menu)) {
            const std::optional<Oge> tekrar = bul(secilen->anahtar, secilen->yer);
            if (!tekrar)
                break;
            const QList<Adim> plan{Adim{Adim::menu, secenek, secenek, {}, false}};
            QSet<QString> menudenOnce;
            for (const Oge &o : ogeler(kok))
                menudenOnce.insert(o.yer);
            Sonuc m = bas(*tekrar, plan, true, false);
            if (pencereli(m, 2) && etkisiz(m, menudenOnce, kok)) {
                if (const std::optional<Oge> t = bul(secilen->anahtar, secilen->yer))
                    m = bas(*t, plan, true, true);
            }
            kaydet(m, n, gecmis, temizdi);
            if (m.sayfaAcildi || m.bolumDegisti) {
                if (!geriDon(n, m, gecmis)) {
                    tamam = false;
                    break;
                }
            } else {
                gecmis << m.adimlar;
            }
        }
        if (!tamam)
            break;
        if (s.sayfaAcildi) {
            // A page already walked, as a section's or opened by the
            // same kind of control (another row's), is not walked again.
            const QString sinif = QString::fromLatin1(ustSayfa()->metaObject()->className());
            const QString acan = secilen->tur.section(QLatin1Char('|'), 1).section(QLatin1Char('@'), 0, 0);
            const QString sayfaTuru = sinif + QLatin1Char('|') + acan;
            // Only a page's own controls open pages to walk: what an
            // earlier press made appear (a record it added) is a side
            // way to them.
            if (gezilenSayfalar_.contains(sinif + QLatin1Char('|')))
                gezilenSayfalar_.insert(sayfaTuru);
            if (derinlik < enDerin && !yalniz && !gezilenSayfalar_.contains(sayfaTuru)) {
                gezilenSayfalar_.insert(sayfaTuru);
                kesfet({n.bolum, n.sekmeler, n.onek + s.adimlar, n.tamOnek + basmadanOnce + s.adimlar,
                        n.sayfa + QStringLiteral(" › ") + secilen->tur},
                       derinlik + 1, std::nullopt, true);
            }
        }
        // A link to another section: that section is walked by itself,
        // and so are those the page's other links of its kind lead to.
        if (s.bolumDegisti) {
            for (const auto &[t, sinif] : std::as_const(turler)) {
                if (sinif == secilenSinifi)
                    denenen.insert(t);
            }
        }
        if (s.sayfaAcildi || s.bolumDegisti) {
            if (!geriDon(n, s, gecmis)) {
                tamam = false;
                break;
            }
            continue;
        }
        // What the press made pressable: an edit's save, a panel's rows.
        // A notice's button (an undo) lasts a while only: it is pressed at
        // any depth.
        QSet<QString> yeni;
        QSet<QString> bildirimdekiler;
        for (const Oge &o : ogeler(kok)) {
            if (!onceki.contains(o.yer)) {
                yeni.insert(o.yer);
                if (bildirimde(o.w))
                    bildirimdekiler.insert(o.yer);
            }
        }
        // A control that led nowhere is not tried again on this page.
        if (yeni.isEmpty() && s.yazilanlar.isEmpty() && !s.kirlendi && !s.sayfaKapandi && s.menu.isEmpty())
            bosa_.insert(sayfa + secilen->tur);
        const QSet<QString> &ileri = derinlik < enDerin ? yeni : bildirimdekiler;
        if (!ileri.isEmpty() && kok && kok->isVisible()) {
            const int once = kabukSayaci_;
            const QList<Adim> yapilan =
                kesfet({n.bolum, n.sekmeler, n.onek + s.adimlar, n.tamOnek + gecmis, n.sayfa}, derinlik + 1, ileri);
            // A shell made afresh on the way: this page again by its way.
            if (kabukSayaci_ != once)
                kok = nullptr;
            else
                gecmis << yapilan;
        }
        // The press took away controls not tried yet (another view of
        // the page): the page as it was shown, to try them.
        if (kok && kok->isVisible()) {
            QSet<QString> simdi;
            for (const Oge &o : ogeler(kok))
                simdi.insert(o.tur);
            for (const QString &t : std::as_const(sirada)) {
                if (!denenen.contains(t) && !bosa_.contains(sayfa + t) && !simdi.contains(t)) {
                    kok = nullptr;
                    break;
                }
            }
        }
    }
    return tamam && kabuk == kabukSayaci_ ? gecmis : QList<Adim>();
}

// A press that met a window (past the steps that led to it).
// A press that met a window with fields or boxes (past the steps that
// led to it).
bool Tarayici::pencereli(const Sonuc &s, qsizetype adim)
{
    return (s.adimlar.size() > adim || s.reddedilen) && s.degisebilir;
}

// A press that changed nothing a later one could build on.
bool Tarayici::etkisiz(const Sonuc &s, const QSet<QString> &onceki, const QWidget *kok) const
{
    QSet<QString> simdi;
    for (const Oge &o : ogeler(kok))
        simdi.insert(o.yer);
    return !yazdi(s) && !s.sayfaAcildi && !s.sayfaKapandi && !s.bolumDegisti && !s.kirlendi && simdi == onceki;
}

// Back on the page of `n` after a press that opened a page over it or
// went to another section: the page closed, else the whole way again
// (and what was done on it is gone).
bool Tarayici::geriDon(const Nokta &n, const Sonuc &s, QList<Adim> &gecmis)
{
    if (s.sayfaAcildi) {
        BolumYigini::sayfaKapat(ustSayfa());
        bekle();
        if (kabuk_->seciliAnahtar() == n.bolum && ustSayfa() && ustSayfa()->isVisible())
            return true;
    }
    if (s.bolumDegisti && n.onek.isEmpty()) {
        if (!sekmeler::bolumeGec(kabuk_.get(), n.bolum))
            return false;
        bekle();
        if (BolumYigini *y = yigin())
            y->ilkSayfayaDon();
        return sekmeleriSec(n.sekmeler);
    }
    gecmis.clear();
    return noktayaGit(n);
}


} // namespace tarama
