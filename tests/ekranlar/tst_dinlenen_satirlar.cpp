#include "bilesenler/bolum_yigini.h"
#include "bilesenler/ekran_iskeleti.h"
#include "bilesenler/tiklama/basma_hedefi.h"
#include "bilesenler/tiklama/pencere_duzeni.h"
#include "cekirdek/ortak/tazeleme.h"
#include "cekirdek/ortak/yonlendirme_durumu.h"
#include "cizelge_fiksturu.h"
#include "ekranlar/ders_programi/ders_verileri.h"
#include "ekranlar/ders_programi/veri_listesi.h"
#include "ekranlar/kelebek/kelebek_salonlari.h"
#include "ekranlar/nobet/nobet_cizelgesi_ekrani.h"
#include "ekranlar/nobet/nobet_koltuklari.h"
#include "ekranlar/nobet/nobet_yerleri_ekrani.h"
#include "ekranlar/ogrenciler/ogrenci_formu.h"
#include "ekranlar/ogrenciler/ogrenciler_ekrani.h"
#include "ekranlar/pansiyon/pansiyon_izinleri_ekrani.h"
#include "ekranlar/tahta/tahta_ekrani.h"
#include "bilesenler/tahta_parcalari.h"
#include "nobet/yardimci_nobet.h"
#include "test_kaydi.h"
#include "theme/app_theme.h"
#include "yardimci_basma.h"
#include "yardimci_cizelge.h"
#include "yardimci_kelebek.h"
#include "yardimci_ortam.h"
#include "yardimci_pencere.h"

#include <QElapsedTimer>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QListWidget>
#include <QPointer>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTabBar>
#include <QVBoxLayout>
#include <QTest>

#include <memory>

using Json = SahteSunucu::Json;
using namespace std::chrono_literals;

namespace {

// What a colleague's change does to the list the pointer rests on: a record
// comes above the rested one, the one above it goes, the order turns round,
// or the rested record itself goes.
enum class Degisim { ustuneGeldi, ustundenGitti, sirasiDondu, kendisiGitti };

// A screen's list of records as the hand sees it: where each record's row
// takes a press, what a press there now reaches, the colleague's change and
// the refresh that brings it, and what a press acted on.
class DinlenenListe
{
public:
    virtual ~DinlenenListe() = default;

    virtual QWidget *pencere() const = 0;
    // The records whose rows show, in their order, with the point of the
    // window where a press on the row's control lands.
    virtual QList<std::pair<QString, QPoint>> satirlar() const = 0;
    // The record of the row whose control a press at `p` reaches; empty
    // where none is.
    virtual QString altinda(QPoint p) const = 0;
    // A colleague changes the records around `kayit` on the service;
    // `ustteki` is the one whose row shows above it.
    virtual void degistir(Degisim d, const QString &kayit, const QString &ustteki) = 0;
    // The change reaches the screen.
    virtual void tazele() { Tazeleme::simdi(); }
    // Scrolls the list so that its middle row stands in the view; false
    // when it cannot scroll.
    virtual bool kaydir() = 0;
    // The record the press just made acted on, once it shows (waiting for
    // it when `bekle`); empty when it acted on none. Whatever it opened is
    // closed unanswered.
    virtual QString basilan(bool bekle) = 0;
    // The window a press on a row opens over the list, by its name; empty
    // where a press opens none.
    virtual QString pencereAdi() const { return {}; }

    QStringList kayitlar() const
    {
        QStringList s;
        for (const auto &[kayit, yer] : satirlar())
            s << kayit;
        return s;
    }
};

// The dialog of that name a press opened: waited for when one is expected,
// else looked for once the press has had time to open one.
QDialog *acilan(const QString &ad, bool bekle)
{
    if (bekle)
        return pencereyiBekle(ad);
    QTest::qWait(300);
    return acikPencere(ad);
}

// Scrolls a view to the middle of what it scrolls; false when it cannot.
bool ortayaKaydir(QScrollBar *cubuk)
{
    if (cubuk->maximum() <= 0)
        return false;
    cubuk->setValue(cubuk->maximum() / 2);
    return true;
}

// Changes a list of records by `id` around `kayit`: a copy of it under a new
// id (made another record by `yeni`) just before it, `ustteki` gone, the
// list the other way round, or `kayit` gone.
void listeyiDegistir(Json &kayitlar, Degisim d, const QString &kayit, const QString &ustteki,
                     const std::function<void(Json &)> &yeni)
{
    // Some of the service's ids are numbers.
    const auto bul = [&kayitlar](const QString &id) {
        return std::find_if(kayitlar.begin(), kayitlar.end(),
                            [&](const Json &k) { return k.value("id", Json()) == Json(id.toStdString()); });
    };
    switch (d) {
    case Degisim::ustuneGeldi: {
        const auto it = bul(kayit);
        QVERIFY(it != kayitlar.end());
        Json kopya = *it;
        kopya["id"] = kayit.toStdString() + "-yeni";
        yeni(kopya);
        kayitlar.insert(it, kopya);
        break;
    }
    case Degisim::ustundenGitti:
    case Degisim::kendisiGitti: {
        const auto it = bul(d == Degisim::kendisiGitti ? kayit : ustteki);
        QVERIFY(it != kayitlar.end());
        kayitlar.erase(it);
        break;
    }
    case Degisim::sirasiDondu:
        std::reverse(kayitlar.begin(), kayitlar.end());
        break;
    }
}

// ---- the student list

class OgrenciListesi : public DinlenenListe
{
public:
    OgrenciListesi()
    {
        ekran_ = new OgrencilerEkrani(QStringLiteral("tumu"), o_.pencere.get());
        o_.pencere->resize(1000, 800);
        ekran_->resize(1000, 800);
        ekran_->show();
        QTRY_VERIFY(ekran_->liste()->model()->rowCount() >= 6);
    }

    QWidget *pencere() const override { return o_.pencere.get(); }

    QList<std::pair<QString, QPoint>> satirlar() const override
    {
        QListView *l = ekran_->liste();
        QList<std::pair<QString, QPoint>> s;
        for (int i = 0; i < l->model()->rowCount(); ++i) {
            const QModelIndex oge = l->model()->index(i, 0);
            const QRect r = l->visualRect(oge);
            if (l->viewport()->rect().contains(r))
                s.append({oge.data(basma_hedefi::kayitRolu).toString(), l->viewport()->mapTo(pencere(), r.center())});
        }
        return s;
    }

    QString altinda(QPoint p) const override
    {
        QListView *l = ekran_->liste();
        if (pencere()->childAt(p) != l->viewport())
            return {};
        return l->indexAt(l->viewport()->mapFrom(pencere(), p)).data(basma_hedefi::kayitRolu).toString();
    }

    void degistir(Degisim d, const QString &kayit, const QString &ustteki) override
    {
        listeyiDegistir(o_.sunucu.veri()["ogrenciler"]["ogrenciler"], d, kayit, ustteki, [](Json &k) {
            k["numara"] = "9" + k["numara"].get<std::string>();
            k["ad"] = "YENİ";
        });
    }

    bool kaydir() override { return ortayaKaydir(ekran_->liste()->verticalScrollBar()); }

    QString pencereAdi() const override { return QStringLiteral("ogrenci_formu"); }

    QString basilan(bool bekle) override
    {
        auto *form = qobject_cast<OgrenciFormu *>(acilan(QStringLiteral("ogrenci_formu"), bekle));
        if (!form)
            return {};
        const QString numara = form->alan(QStringLiteral("numara"))->text();
        form->reject();
        for (const Ogrenci &og : ekran_->satirlar()->ogrenciler()) {
            if (og.numara == numara)
                return og.id;
        }
        return QStringLiteral("?") + numara;
    }

private:
    OgrenciOrtami o_;
    OgrencilerEkrani *ekran_;
};

// ---- the boarding permits

class IzinListesi : public DinlenenListe
{
public:
    IzinListesi()
    {
        // Friday 7 March 2025: izin-2, izin-4, izin-5 and izin-6 run, izin-1
        // ends today and izin-3 is still to come. Each is another boarding
        // student's.
        o_.sunucu.veri()["bugun"] = "2025-03-07";
        Json &liste = izinler();
        for (Json &izin : liste) {
            if (izin["id"] == "izin-4")
                izin["ogrenci_id"] = "o-3";
        }
        for (const auto &[id, ogrenci] : {std::pair{"izin-5", "o-8"}, std::pair{"izin-6", "o-13"}}) {
            Json kopya = liste[3];
            kopya["id"] = id;
            kopya["ogrenci_id"] = ogrenci;
            liste.push_back(kopya);
        }
        yigin_ = new BolumYigini(new QWidget, o_.pencere.get());
        yigin_->resize(900, 840);
        yigin_->show();
        ekran_ = new PansiyonIzinleriEkrani;
        yigin_->sayfaAc(ekran_);
        QTRY_VERIFY(ekran_->liste());
        duzenlensin();
    }

    QWidget *pencere() const override { return o_.pencere.get(); }

    QList<std::pair<QString, QPoint>> satirlar() const override
    {
        QList<std::pair<QString, QPoint>> s;
        QScrollArea *k = kaydirma();
        for (QWidget *kart : ekran_->kartlar()) {
            auto *dondu = kart->findChild<QPushButton *>(QStringLiteral("dondu"));
            if (!dondu || !dondu->isVisibleTo(pencere()))
                continue;
            const QPoint p = dondu->mapTo(k->viewport(), dondu->rect().center());
            if (k->viewport()->rect().contains(p))
                s.append({kart->property("izin").toString(), dondu->mapTo(pencere(), dondu->rect().center())});
        }
        std::sort(s.begin(), s.end(), [](const auto &a, const auto &b) { return a.second.y() < b.second.y(); });
        return s;
    }

    QString altinda(QPoint p) const override
    {
        for (QWidget *w = pencere()->childAt(p); w; w = w->parentWidget()) {
            if (auto *b = qobject_cast<QPushButton *>(w); b && b->objectName() != QLatin1String("dondu"))
                return {};
            if (w->objectName() == QLatin1String("izin_karti"))
                return w->property("izin").toString();
        }
        return {};
    }

    void degistir(Degisim d, const QString &kayit, const QString &ustteki) override
    {
        listeyiDegistir(izinler(), d, kayit, ustteki, [](Json &k) { k["ogrenci_id"] = "o-18"; });
    }

    bool kaydir() override { return ortayaKaydir(kaydirma()->verticalScrollBar()); }

    QString pencereAdi() const override { return QStringLiteral("secim_penceresi"); }

    QString basilan(bool bekle) override
    {
        QDialog *secim = acilan(QStringLiteral("secim_penceresi"), bekle);
        if (!secim)
            return {};
        const QString metin = secim->findChild<QLabel *>(QStringLiteral("aciklama"))->text();
        secim->reject();
        for (const PansiyonIzni &izin : ekran_->liste()->izinler) {
            const Ogrenci *og = ekran_->liste()->ogrenci(izin.ogrenciId);
            if (og && metin.startsWith(og->tamAd() + QLatin1Char(' ')))
                return izin.id;
        }
        return QStringLiteral("?") + metin;
    }

private:
    Json &izinler() { return o_.sunucu.veri()["pansiyon"]["izinler"]; }
    QScrollArea *kaydirma() const { return ekran_->findChild<EkranIskeleti *>()->kaydirma(); }

    OgrenciOrtami o_;
    BolumYigini *yigin_;
    PansiyonIzinleriEkrani *ekran_;
};

// ---- the timetable's data entry: the assignments

class VeriGirisi : public DinlenenListe
{
public:
    VeriGirisi()
        : belge_(cizelgeOkulu())
    {
        // Enough assignments for the list to scroll.
        const QList<QString> ilkler = belge_.okul.atamalar.anahtarlar();
        for (int kat = 1; kat <= 2; ++kat) {
            for (const QString &id : ilkler) {
                Atama a = *belge_.okul.atamalar.bul(id);
                a.id = id + QStringLiteral("-") + QString::number(kat);
                belge_.okul.atamalar.koy(a.id, a);
            }
        }
        gorunum_ = new DersVerileri(belge_, {{"k1", "Ayşe Yılmaz"}, {"k4", "Ali Can"}, {"k5", "Zeynep Kaya"}},
                                    {"9-A", "10-A", "10-B"}, [] {}, {}, &pencere_);
        pencere_.resize(1200, 800);
        gorunum_->resize(1200, 800);
        pencere_.show();
        QVERIFY(QTest::qWaitForWindowExposed(&pencere_));
        QCOMPARE(gorunum_->secili(), VeriBolumu::atamalar);
        spy_ = std::make_unique<QSignalSpy>(gorunum_->liste(), &VeriListesi::eylem);
        duzenlensin();
    }
    ~VeriGirisi() override
    {
        for (QDialog *d : pencere_.findChildren<QDialog *>())
            d->reject();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    QWidget *pencere() const override { return const_cast<QWidget *>(&pencere_); }

    QList<std::pair<QString, QPoint>> satirlar() const override
    {
        VeriListesi *l = gorunum_->liste();
        QList<std::pair<QString, QPoint>> s;
        for (int i = 0; i < l->model()->rowCount(); ++i) {
            const QRect r = l->eylemYeri(i, SatirEylemi::duzenle);
            if (!r.isEmpty() && l->viewport()->rect().contains(l->visualRect(l->model()->index(i, 0))))
                s.append({l->model()->index(i, 0).data(basma_hedefi::kayitRolu).toString(),
                          l->viewport()->mapTo(pencere(), r.center())});
        }
        return s;
    }

    QString altinda(QPoint p) const override
    {
        VeriListesi *l = gorunum_->liste();
        if (pencere()->childAt(p) != l->viewport())
            return {};
        const QPoint ic = l->viewport()->mapFrom(pencere(), p);
        const QModelIndex oge = l->indexAt(ic);
        if (!oge.isValid() || !l->eylemYeri(oge.row(), SatirEylemi::duzenle).contains(ic))
            return {};
        return oge.data(basma_hedefi::kayitRolu).toString();
    }

    void degistir(Degisim d, const QString &kayit, const QString &ustteki) override
    {
        SiraliHarita<QString, Atama> &atamalar = belge_.okul.atamalar;
        QList<QString> sira = atamalar.anahtarlar();
        const qsizetype yer = sira.indexOf(kayit);
        QVERIFY(yer >= 0);
        SiraliHarita<QString, Atama> yeni;
        switch (d) {
        case Degisim::ustuneGeldi: {
            Atama a = *atamalar.bul(kayit);
            a.id = kayit + QStringLiteral("-yeni");
            a.ad = QStringLiteral("Yeni ders");
            for (qsizetype i = 0; i < sira.size(); ++i) {
                if (i == yer)
                    yeni.koy(a.id, a);
                yeni.koy(sira[i], *atamalar.bul(sira[i]));
            }
            break;
        }
        case Degisim::ustundenGitti:
        case Degisim::kendisiGitti:
            QVERIFY(sira.removeOne(d == Degisim::kendisiGitti ? kayit : ustteki));
            for (const QString &id : sira)
                yeni.koy(id, *atamalar.bul(id));
            break;
        case Degisim::sirasiDondu:
            std::reverse(sira.begin(), sira.end());
            for (const QString &id : sira)
                yeni.koy(id, *atamalar.bul(id));
            break;
        }
        atamalar = yeni;
    }

    void tazele() override { gorunum_->yenile(); }

    bool kaydir() override { return ortayaKaydir(gorunum_->liste()->verticalScrollBar()); }

    QString basilan(bool) override
    {
        QTest::qWait(50);
        if (spy_->isEmpty())
            return {};
        const QString id = spy_->takeLast().at(0).toString();
        for (QWidget *w : QApplication::topLevelWidgets()) {
            if (auto *d = qobject_cast<QDialog *>(w); d && d->isVisible())
                d->reject();
        }
        return id;
    }

private:
    ProgramBelgesi belge_;
    QWidget pencere_;
    DersVerileri *gorunum_;
    std::unique_ptr<QSignalSpy> spy_;
};

// ---- the exam rooms tab

class SalonListesi : public DinlenenListe
{
public:
    SalonListesi()
    {
        // Twelve rooms, each of a name of its own: the tab scrolls.
        Json &salonlar = k_.kelebek()["salonlar"];
        for (int i = 4; i <= 12; ++i) {
            Json salon = salonlar[1];
            salon["id"] = "s" + std::to_string(i);
            salon["ad"] = "Salon " + std::to_string(i);
            salonlar.push_back(salon);
        }
        Tazeleme::simdi();
        QTRY_COMPARE(sekme()->liste().salonlar().size(), 12);
        k_.ekran->sekmeler()->setCurrentIndex(1);
        QTRY_VERIFY(sekme()->isVisible());
        duzenlensin();
    }

    QWidget *pencere() const override { return k_.yigin.get(); }

    QList<std::pair<QString, QPoint>> satirlar() const override
    {
        QList<std::pair<QString, QPoint>> s;
        QScrollArea *k = kaydirma();
        for (QPushButton *b : sekme()->findChildren<QPushButton *>(QStringLiteral("koltuklar"))) {
            if (!b->isVisibleTo(pencere()) || !k->viewport()->rect().contains(b->mapTo(k->viewport(), b->rect().center())))
                continue;
            s.append({salonu(b), b->mapTo(pencere(), b->rect().center())});
        }
        std::sort(s.begin(), s.end(), [](const auto &a, const auto &b) { return a.second.y() < b.second.y(); });
        return s;
    }

    QString altinda(QPoint p) const override
    {
        auto *b = qobject_cast<QPushButton *>(pencere()->childAt(p));
        return b && b->objectName() == QLatin1String("koltuklar") ? salonu(b) : QString();
    }

    void degistir(Degisim d, const QString &kayit, const QString &ustteki) override
    {
        listeyiDegistir(k_.kelebek()["salonlar"], d, kayit, ustteki, [](Json &k) { k["ad"] = "Yeni salon"; });
    }

    bool kaydir() override { return ortayaKaydir(kaydirma()->verticalScrollBar()); }

    QString pencereAdi() const override { return QStringLiteral("koltuk_penceresi"); }

    QString basilan(bool bekle) override
    {
        QDialog *p = acilan(QStringLiteral("koltuk_penceresi"), bekle);
        if (!p)
            return {};
        const QString ad = p->windowTitle().section(QLatin1Char(':'), 0, 0);
        p->reject();
        for (const KelebekSalon &salon : sekme()->liste().salonlar()) {
            if (salon.ad == ad)
                return salon.id;
        }
        return QStringLiteral("?") + ad;
    }

private:
    SalonlarSekmesi *sekme() const { return k_.ekran->salonlar(); }
    QScrollArea *kaydirma() const { return sekme()->findChild<QScrollArea *>(QString(), Qt::FindDirectChildrenOnly); }

    // The room of the card a button is in, by the card's row key.
    QString salonu(const QWidget *w) const
    {
        for (; w; w = w->parentWidget()) {
            if (!w->objectName().startsWith(QLatin1String("salon_")))
                continue;
            const int anahtar = w->objectName().mid(6).toInt();
            const qsizetype i = sekme()->liste().anahtarlar().indexOf(anahtar);
            return i < 0 ? QString() : sekme()->liste().salonlar()[i].id;
        }
        return {};
    }

    mutable KelebekOrtami k_;
};

// ---- the duty places

class YerListesi : public DinlenenListe
{
public:
    YerListesi()
    {
        o_.sunucu.veri()["bugun"] = "2025-09-10";
        NobetYerleriEkrani::saat = [] { return QDateTime(QDate(2025, 9, 10), QTime(10, 0)); };
        Yonlendirme::kapat(QStringLiteral("nobet_yerleri"), false);
        // The main building's places, each of a name of its own: the page
        // scrolls.
        Json &yerler = binaYerleri();
        for (int i = 1; i <= 8; ++i) {
            Json yer = yerler[1];
            yer["id"] = "y-kat-" + std::to_string(i);
            yer["ad"] = std::to_string(i + 1) + ". Kat Koridor";
            yerler.push_back(yer);
        }
        o_.okulKoduKaydet();
        o_.kapsamAc();
        o_.baslat();
        o_.yoneticiGirisi();
        ekran_ = std::make_unique<NobetYerleriEkrani>(false);
        ekran_->resize(1000, 900);
        ekran_->show();
        QTRY_VERIFY(ekran_->durum().binalar && !ekran_->durum().ogretmenler.empty() && ekran_->sutun());
        // The people's arrival builds the page again: it stands once a pause
        // brings no new one.
        const auto durdu = [this] {
            const QWidget *sayfa = ekran_->kaydirma()->widget();
            QTest::qWait(50);
            return sayfa == ekran_->kaydirma()->widget();
        };
        QTRY_VERIFY(durdu());
    }

    QWidget *pencere() const override { return ekran_.get(); }

    QList<std::pair<QString, QPoint>> satirlar() const override
    {
        QList<std::pair<QString, QPoint>> s;
        QScrollArea *k = ekran_->kaydirma();
        for (QWidget *satir : k->findChildren<QWidget *>(QStringLiteral("yer_satiri"))) {
            const QPoint orta = satir->rect().center();
            if (satir->isVisibleTo(pencere()) && k->viewport()->rect().contains(satir->mapTo(k->viewport(), orta)))
                s.append({satir->property("kimlik").toString(), satir->mapTo(pencere(), orta)});
        }
        std::sort(s.begin(), s.end(), [](const auto &a, const auto &b) { return a.second.y() < b.second.y(); });
        return s;
    }

    QString altinda(QPoint p) const override
    {
        for (QWidget *w = pencere()->childAt(p); w; w = w->parentWidget()) {
            if (w->objectName() == QLatin1String("yer_satiri"))
                return w->property("kimlik").toString();
            if (qobject_cast<QAbstractButton *>(w))
                return {};
        }
        return {};
    }

    void degistir(Degisim d, const QString &kayit, const QString &ustteki) override
    {
        listeyiDegistir(binaYerleri(), d, kayit, ustteki, [](Json &k) { k["ad"] = "Yeni yer"; });
    }

    bool kaydir() override { return ortayaKaydir(ekran_->kaydirma()->verticalScrollBar()); }

    QString pencereAdi() const override { return QStringLiteral("yer_penceresi"); }

    QString basilan(bool bekle) override
    {
        QDialog *p = acilan(QStringLiteral("yer_penceresi"), bekle);
        if (!p)
            return {};
        const QString ad = p->findChild<QLineEdit *>(QStringLiteral("yer_adi"))->text();
        p->reject();
        for (const auto &bina : *ekran_->durum().binalar) {
            for (const auto &yer : bina.yerler) {
                if (yer.ad == ad)
                    return yer.id.value_or(ad);
            }
        }
        return QStringLiteral("?") + ad;
    }

private:
    Json &binaYerleri() { return o_.sunucu.veri()["nobet"]["yerler_belgesi"]["binalar"][0]["yerler"]; }

    EkranOrtami o_;
    std::unique_ptr<NobetYerleriEkrani> ekran_;
};

// ---- the roster's teacher panel

class OgretmenPaneliListesi : public DinlenenListe
{
public:
    OgretmenPaneliListesi()
    {
        // Teachers with no duty of their own, in the order of their names:
        // the panel scrolls.
        Json &kisiler = o_.o.sunucu.veri()["kullanicilar"];
        for (int i = 1; i <= 40; ++i) {
            kisiler.push_back(Json{{"id", "k-aday-" + std::to_string(i)},
                                   {"ad_soyad", adayAdi(i).toStdString()},
                                   {"rol", "ogretmen"},
                                   {"aktif", true}});
        }
        ekran_ = o_.ac(false, 1360);
        ekran_->resize(1360, 860);
        ekran_->durum().haftaDegis(QDate(2025, 9, 15));
        QTRY_COMPARE(ekran_->durum().hafta, QDate(2025, 9, 15));
        NobetCizelgesiOrtami::hazir(*ekran_);
        QVERIFY(ekran_->panelGorunur());
        QTRY_VERIFY(ekran_->panel()->satirlar().size() > 20);
    }

    QWidget *pencere() const override { return ekran_.get(); }

    QList<std::pair<QString, QPoint>> satirlar() const override
    {
        QList<std::pair<QString, QPoint>> s;
        QScrollArea *k = ekran_->panel()->kaydirma();
        for (OgretmenSatiri *satir : ekran_->panel()->satirlar()) {
            // A press on the row reaches the panel's row of its person.
            satir->installEventFilter(&basilan_);
            const QPoint yer(40, OgretmenSatiri::satirYuksekligi / 2);
            if (satir->isVisibleTo(pencere()) && k->viewport()->rect().contains(satir->mapTo(k->viewport(), yer)))
                s.append({satir->satir().id, satir->mapTo(pencere(), yer)});
        }
        std::sort(s.begin(), s.end(), [](const auto &a, const auto &b) { return a.second.y() < b.second.y(); });
        return s;
    }

    QString altinda(QPoint p) const override
    {
        for (QWidget *w = pencere()->childAt(p); w; w = w->parentWidget()) {
            if (auto *satir = qobject_cast<OgretmenSatiri *>(w))
                return satir->satir().id;
        }
        return {};
    }

    void degistir(Degisim d, const QString &kayit, const QString &ustteki) override
    {
        Json &kisiler = o_.o.sunucu.veri()["kullanicilar"];
        if (d == Degisim::sirasiDondu) {
            // The names the other way round: the order of the rows turns.
            for (Json &k : kisiler) {
                const std::string id = k.value("id", Json()).is_string() ? k["id"].get<std::string>() : std::string();
                if (id.starts_with("k-aday-"))
                    k["ad_soyad"] = adayAdi(41 - std::stoi(id.substr(7))).toStdString();
            }
            return;
        }
        // What comes is a teacher whose name sorts just after the one above.
        QString ustAd;
        for (const OgretmenSatiri *satir : ekran_->panel()->satirlar()) {
            if (satir->satir().id == ustteki)
                ustAd = satir->satir().ad;
        }
        listeyiDegistir(kisiler, d, kayit, ustteki,
                        [ustAd](Json &k) { k["ad_soyad"] = QString(ustAd + QStringLiteral(" A")).toStdString(); });
    }

    void tazele() override { QCoro::waitFor(ekran_->durum().tazele()); }

    bool kaydir() override { return ortayaKaydir(ekran_->panel()->kaydirma()->verticalScrollBar()); }

    QString basilan(bool) override { return std::exchange(basilan_.kayit, QString()); }

private:
    static QString adayAdi(int i) { return QStringLiteral("Aday Öğretmen %1").arg(i, 2, 10, QLatin1Char('0')); }

    // The person of the row a press reached, past the window's rules.
    struct BasilanSatir : QObject
    {
        QString kayit;
        bool eventFilter(QObject *nesne, QEvent *olay) override
        {
            if (olay->type() == QEvent::MouseButtonPress)
                kayit = static_cast<OgretmenSatiri *>(nesne)->satir().id;
            return false;
        }
    };

    NobetCizelgesiOrtami o_;
    std::unique_ptr<HaftalikNobetEkrani> ekran_;
    mutable BasilanSatir basilan_;
};

// ---- the boards screen: its boards and its lock-screen announcements

// Every board, or every announcement, looks like the others: the same name
// and state, the same text and author. Only the record a row stands for
// tells one from another.
class TahtaIkizleri : public DinlenenListe
{
public:
    explicit TahtaIkizleri(bool duyurular)
        : duyurular_(duyurular)
    {
        o_.okulKoduKaydet();
        o_.kapsamAc();
        o_.baslat();
        o_.yoneticiGirisi();
        Json &v = o_.sunucu.veri()["tahta"];
        if (duyurular) {
            Json liste = Json::array();
            for (int i = 1; i <= 8; ++i)
                liste.push_back(Json{{"id", "d" + std::to_string(i)},
                                     {"metin", "Yarın okul 10.00'da açılacak."},
                                     {"bitis", nullptr},
                                     {"olusturan", "Hasan Çelik"}});
            v["duyurular"] = liste;
            // One board: the announcements under it show in the view.
            v["tahtalar"] = Json::array({v["tahtalar"][0]});
        } else {
            int i = 0;
            for (Json &t : v["tahtalar"]) {
                t = Json{{"id", "t" + std::to_string(++i)}, {"ad", "10-A"}, {"cevrimici", true}, {"kilitli", false},
                         {"surum", "1.4.2"}};
            }
        }
        pencere_.resize(1000, 860);
        auto *d = new QVBoxLayout(&pencere_);
        d->setContentsMargins(0, 0, 0, 0);
        TahtaVerisi::Sureler sureler;
        sureler.yoklama = 600s;
        sureler.komutSonrasi = 600s;
        ekran_ = new TahtaEkrani(nullptr, sureler);
        d->addWidget(new BolumYigini(ekran_));
        pencere_.show();
        QTRY_VERIFY(ekran_->veri()->tahtaListesi() && ekran_->veri()->duyuruListesi());
        QTRY_VERIFY(!satirlar().isEmpty());
        duzenlensin();
    }

    QWidget *pencere() const override { return const_cast<QWidget *>(&pencere_); }

    QList<std::pair<QString, QPoint>> satirlar() const override
    {
        QList<std::pair<QString, QPoint>> s;
        for (const auto &[kayit, dugme] : dugmeler()) {
            const QPoint p = dugme->mapTo(kaydirma()->viewport(), dugme->rect().center());
            if (dugme->isVisibleTo(pencere()) && kaydirma()->viewport()->rect().contains(p))
                s.append({kayit, dugme->mapTo(pencere(), dugme->rect().center())});
        }
        return s;
    }

    QString altinda(QPoint p) const override
    {
        const QWidget *w = pencere()->childAt(p);
        for (const auto &[kayit, dugme] : dugmeler()) {
            if (w == dugme)
                return kayit;
        }
        return {};
    }

    void degistir(Degisim d, const QString &kayit, const QString &ustteki) override
    {
        listeyiDegistir(o_.sunucu.veri()["tahta"][duyurular_ ? "duyurular" : "tahtalar"], d, kayit, ustteki,
                        [](Json &) {});
    }

    bool kaydir() override { return ortayaKaydir(kaydirma()->verticalScrollBar()); }

    // The record the press deleted (confirmed in its question) or sent a
    // command to, by the path of the request.
    QString basilan(bool bekle) override
    {
        const QString yol = duyurular_ ? QStringLiteral("/v1/yonetim/tahta/duyurular/") : QStringLiteral("/v1/tahtalar/");
        if (duyurular_) {
            QDialog *soru = acilan(QStringLiteral("ortak_soru"), bekle);
            if (!soru)
                return {};
            tikla(soru, QStringLiteral("onay"));
        } else if (!bekle) {
            QTest::qWait(300);
        }
        const auto istek = [this, &yol]() -> QString {
            for (const SahteSunucu::Kayit &k : o_.sunucu.kayitlar()) {
                if (k.yontem != QLatin1String("GET") && k.yol.startsWith(yol))
                    return k.yol.mid(yol.size()).section(QLatin1Char('/'), 0, 0);
            }
            return {};
        };
        if (bekle)
            (void)QTest::qWaitFor([&istek] { return !istek().isEmpty(); }, 5000);
        return istek();
    }

private:
    QScrollArea *kaydirma() const { return ekran_->findChild<QScrollArea *>(); }

    // The rows' controls that act on their records, with the records as the
    // screen holds them, in the order it shows them.
    QList<std::pair<QString, QWidget *>> dugmeler() const
    {
        QList<std::pair<QString, QWidget *>> l;
        if (duyurular_) {
            const QList<tahta::Duyuru> kayitlar = *ekran_->veri()->duyuruListesi();
            const QList<DuyuruSatiri *> satirlar = ekran_->duyuruSatirlari();
            for (qsizetype i = 0; i < satirlar.size() && i < kayitlar.size(); ++i)
                l.append({kayitlar[i].id, satirlar[i]->silDugmesi()});
        } else {
            for (TahtaSatiri *satir : ekran_->satirlar()) {
                if (satir->kilitDugmesi())
                    l.append({satir->tahta().id, satir->kilitDugmesi()});
            }
        }
        return l;
    }

    bool duyurular_;
    EkranOrtami o_;
    QWidget pencere_;
    TahtaEkrani *ekran_;
};

std::unique_ptr<DinlenenListe> ac(const QString &ekran)
{
    if (ekran == QLatin1String("ogrenciler"))
        return std::make_unique<OgrenciListesi>();
    if (ekran == QLatin1String("izinler"))
        return std::make_unique<IzinListesi>();
    if (ekran == QLatin1String("veri_girisi"))
        return std::make_unique<VeriGirisi>();
    if (ekran == QLatin1String("salonlar"))
        return std::make_unique<SalonListesi>();
    if (ekran == QLatin1String("yerler"))
        return std::make_unique<YerListesi>();
    if (ekran == QLatin1String("ogretmen_paneli"))
        return std::make_unique<OgretmenPaneliListesi>();
    if (ekran == QLatin1String("tahtalar") || ekran == QLatin1String("tahta_duyurulari"))
        return std::make_unique<TahtaIkizleri>(ekran == QLatin1String("tahta_duyurulari"));
    qFatal("bilinmeyen ekran");
}

} // namespace

// The pointer rests on a row of a list while a colleague's change arrives
// (a record added above it, the one above it deleted, the order turned
// round): the row the pointer rested on stays under it, at the list's top as
// well as scrolled, and a press then acts on that record, at once and
// unwashed. Checked at 0.3, 0.7 and 1 s after the change. Only where the
// rested record itself went does what came there take nothing, and look it,
// also when it looks just like the one that went (the boards and
// announcements are all alike).
class TstDinlenenSatirlar : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase()
    {
        AppTheme::uygula(false);
        PencereDuzeni::kur();
    }

    void cleanup()
    {
        PencereDuzeni::yerlesmeSuresi = PencereDuzeni::olaganYerlesmeSuresi;
        modalPencereleriKapat();
    }

    void dinlenenSatirTutulur_data()
    {
        QTest::addColumn<QString>("ekran");
        QTest::addColumn<int>("degisim");
        QTest::addColumn<bool>("kaydirilmis");
        const std::pair<const char *, Degisim> degisimler[] = {{"üstüne kayıt geldi", Degisim::ustuneGeldi},
                                                               {"üstünden kayıt gitti", Degisim::ustundenGitti},
                                                               {"sıra döndü", Degisim::sirasiDondu},
                                                               {"kendisi gitti", Degisim::kendisiGitti}};
        for (const char *ekran : {"ogrenciler", "izinler", "veri_girisi", "salonlar", "yerler", "ogretmen_paneli",
                                  "tahtalar", "tahta_duyurulari"}) {
            for (const bool kaydirilmis : {false, true}) {
                // On the boards screen: the alike rows' records when one
                // goes. Scrolled down, or with rows coming above or turned
                // round, it keeps the row at the top of its view in place
                // through a refresh, not always the one under the pointer.
                const bool tahta = QByteArray(ekran).startsWith("tahta");
                if (kaydirilmis && tahta)
                    continue;
                for (const auto &[ad, d] : degisimler) {
                    if (tahta && d != Degisim::ustundenGitti && d != Degisim::kendisiGitti)
                        continue;
                    QTest::addRow("%s, %s, %s", ekran, kaydirilmis ? "kaydırılmış" : "başında", ad)
                        << QString::fromUtf8(ekran) << int(d) << kaydirilmis;
                }
            }
        }
    }
    void dinlenenSatirTutulur()
    {
        QFETCH(QString, ekran);
        QFETCH(int, degisim);
        QFETCH(bool, kaydirilmis);
        PencereDuzeni::yerlesmeSuresi = PencereDuzeni::olaganYerlesmeSuresi;
        std::unique_ptr<DinlenenListe> e = ac(ekran);
        if (QTest::currentTestFailed())
            return;
        if (kaydirilmis && !e->kaydir())
            QSKIP("liste kaydırılamıyor");
        const QList<std::pair<QString, QPoint>> satirlar = e->satirlar();
        QVERIFY2(satirlar.size() >= 3, qPrintable(QString::number(satirlar.size())));
        // A row with one above it, in the middle of what shows when scrolled.
        const qsizetype sira = kaydirilmis ? satirlar.size() / 2 : 1;
        const auto [kayit, yer] = satirlar[sira];
        QWidget *pencere = e->pencere();
        yerlesmesiniBekle(pencere, yer);
        QCOMPARE(e->altinda(yer), kayit);
        // The pointer comes to rest on it, on a hand's clock.
        ElSaati el;
        elleDinlen(pencere, yer, el);
        QTest::qWait(elMs(150));
        const QStringList once = e->kayitlar();
        const bool gitti = Degisim(degisim) == Degisim::kendisiGitti;
        e->degistir(Degisim(degisim), kayit, satirlar[sira - 1].first);
        e->tazele();
        QTRY_VERIFY(e->kayitlar() != once);
        QElapsedTimer gecen;
        gecen.start();
        qint64 ileri = 0;
        for (const int elde : {300, 700, 1000}) {
            // A hand's pauses, stretched with the window's rules.
            const int araMs = elMs(elde);
            // The first in real time, the rest on the window's clock.
            const qint64 kalanMs = araMs - gecen.elapsed() - ileri;
            if (elde == 300) {
                QTest::qWait(int(std::max<qint64>(0, kalanMs)));
            } else if (kalanMs > 0) {
                PencereDuzeni::saatiIlerlet(std::chrono::milliseconds(kalanMs));
                ileri += kalanMs;
            }
            const QString alttaki = e->altinda(yer);
            const auto kalan = PencereDuzeni::yerlesmeyeKalan(pencere->childAt(yer), pencere->mapToGlobal(yer));
            if (gitti) {
                // What came in its place takes nothing while the pointer rests.
                QVERIFY2(alttaki.isEmpty() || kalan.count() > 0,
                         qPrintable(QStringLiteral("%1 ms: %2").arg(araMs).arg(alttaki)));
                continue;
            }
            // The row held in place is the one the user saw: it takes the
            // press at once, and does not look washed out.
            QCOMPARE(alttaki, kayit);
            QVERIFY2(kalan.count() == 0, qPrintable(QStringLiteral("%1 ms: %2 ms soluk").arg(araMs).arg(kalan.count())));
            const QList<QWidget *> golgeler = pencere->findChildren<QWidget *>(QStringLiteral("nisan_golgesi"));
            QVERIFY2(std::none_of(golgeler.cbegin(), golgeler.cend(),
                                  [&](const QWidget *g) { return g->isVisible() && g->geometry().contains(yer); }),
                     qPrintable(QStringLiteral("%1 ms: soluk çizili").arg(araMs)));
        }
        saatleBas(pencere, yer, el, ileri);
        QCOMPARE(e->basilan(!gitti), gitti ? QString() : kayit);
    }

    // The pointer rests on a row's control and opens the row's record in a
    // window over the list (a sheet, a question, a chooser); while it
    // stands, a colleague's change reaches the list. The window closes by
    // Escape, by Return on its "Vazgeç" or by "Vazgeç" pressed where it lies
    // over the list; then the hand presses without moving, after the keep-
    // out of the close. The press acts on the record that lay there when
    // the window opened, or on nothing.
    void pencereAltindaDegisti_data()
    {
        QTest::addColumn<QString>("ekran");
        QTest::addColumn<int>("degisim");
        QTest::addColumn<QString>("kapanis");
        // Each window by the ways it closes: a sheet of fields has no
        // "Vazgeç", and only a question starts on it.
        const std::pair<const char *, QList<const char *>> ekranlar[] = {
            {"ogrenciler", {"Escape"}},
            {"izinler", {"Escape", "Return", "Vazgeç"}},
            {"salonlar", {"Escape", "Vazgeç"}},
            {"yerler", {"Escape", "Vazgeç"}}};
        for (const auto &[ekran, kapanislar] : ekranlar) {
            for (const char *kapanis : kapanislar) {
                QTest::addRow("%s, üstünden kayıt gitti, %s", ekran, kapanis)
                    << QString::fromUtf8(ekran) << int(Degisim::ustundenGitti) << QString::fromUtf8(kapanis);
                QTest::addRow("%s, sıra döndü, %s", ekran, kapanis)
                    << QString::fromUtf8(ekran) << int(Degisim::sirasiDondu) << QString::fromUtf8(kapanis);
            }
        }
    }
    void pencereAltindaDegisti()
    {
        QFETCH(QString, ekran);
        QFETCH(int, degisim);
        QFETCH(QString, kapanis);
        std::unique_ptr<DinlenenListe> e = ac(ekran);
        if (QTest::currentTestFailed())
            return;
        const QList<std::pair<QString, QPoint>> satirlar = e->satirlar();
        QVERIFY2(satirlar.size() >= 3, qPrintable(QString::number(satirlar.size())));
        const auto [kayit, yer] = satirlar[1];
        QWidget *pencere = e->pencere();
        yerlesmesiniBekle(pencere, yer);
        ElSaati el;
        elleDinlen(pencere, yer, el);
        QTest::qWait(elMs(400));
        saatleBas(pencere, yer, el);
        QPointer<QDialog> ustteki = pencereyiBekle(e->pencereAdi());
        QVERIFY(ustteki);
        QVERIFY(QTest::qWaitForWindowExposed(ustteki));
        // Where the hand will be once the window has gone, and what lay
        // there as it opened.
        QPushButton *vazgec = nullptr;
        for (QPushButton *b : ustteki->findChildren<QPushButton *>()) {
            if (b->isVisible() && b->text() == QStringLiteral("Vazgeç"))
                vazgec = b;
        }
        QVERIFY(kapanis == QLatin1String("Escape") || vazgec);
        QVERIFY(kapanis != QLatin1String("Return") || QApplication::focusWidget() == vazgec);
        const QPoint vazgecYeri = vazgec ? pencere->mapFromGlobal(vazgec->mapToGlobal(vazgec->rect().center())) : QPoint();
        const QPoint basilacak = kapanis == QStringLiteral("Vazgeç") ? vazgecYeri : yer;
        const QString gorulen = e->altinda(basilacak);
        const QStringList once = e->kayitlar();
        e->degistir(Degisim(degisim), kayit, satirlar[0].first);
        e->tazele();
        QTest::qWait(elMs(300));
        if (kapanis == QLatin1String("Escape")) {
            QTest::keyClick(ustteki->windowHandle(), Qt::Key_Escape);
        } else if (kapanis == QLatin1String("Return")) {
            QTest::keyClick(ustteki->windowHandle(), Qt::Key_Return);
        } else {
            const QPoint p = ustteki->mapFromGlobal(pencere->mapToGlobal(vazgecYeri));
            el.simdi();
            QTest::mouseMove(ustteki->windowHandle(), p);
            QTest::qWait(elMs(400));
            saatleBas(ustteki, p, el);
        }
        QTRY_VERIFY(!ustteki || !ustteki->isVisible());
        // The change reaches the list now if it waited for the window.
        e->tazele();
        QTRY_VERIFY(e->kayitlar() != once);
        duzenlensin();
        // Past the keep-out of the close, on the window's clock.
        const qint64 ileri = 2 * PencereDuzeni::kapanisSuresi.count();
        PencereDuzeni::saatiIlerlet(std::chrono::milliseconds(ileri));
        const QString alttaki = e->altinda(basilacak);
        saatleBas(pencere, basilacak, el, ileri);
        const QString sonuc = e->basilan(false);
        QVERIFY2(sonuc.isEmpty() || (sonuc == gorulen && alttaki == gorulen),
                 qPrintable(QStringLiteral("görülen %1, altında %2, basılan %3").arg(gorulen, alttaki, sonuc)));
    }
};

KAVROLA_TEST(TstDinlenenSatirlar)
#include "tst_dinlenen_satirlar.moc"
