/*
 * Turns the state of the duty places page into card widgets: one for the night-duty hours, one for
 * a building, one for the deputies and one for the fixed teachers. Values are read from the state
 * while a card is being built and copied into labels and boxes, so a later change shows only when
 * the card is built again. Taps travel back along two paths: rotation choices and the removal of a
 * fixed teacher call the state directly, while hours, buildings, places and the adding of people
 * go out through the callbacks in eylemler_. Deputy edits also go through a callback, which
 * receives the change as a function to run. Handlers keep list indexes or ids, so a card that
 * holds indexes must not outlive a change in the order of buildings or places.
 */
#include "ekranlar/nobet/nobet_yerleri_kartlari.h"

#include "bilesenler/cipler.h"
#include "bilesenler/cizelge_ogeleri.h"
#include "bilesenler/dugmeler.h"
#include "bilesenler/ikonlar.h"
#include "bilesenler/kartlar.h"
#include "bilesenler/ortak.h"
#include "bilesenler/tiklama/basma_hedefi.h"
#include "bilesenler/yonlendirme.h"
#include "ekranlar/nobet/nobet_anahtarlari.h"
#include "ekranlar/nobet/nobet_simgeleri.h"
#include "ekranlar/nobet/nobet_yerleri_parcalari.h"
#include "raporlar/rapor_verileri.h"
#include "theme/app_theme.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QPainter>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

using Bina = NobetYerleriEkraniState::Bina;
using Yer = NobetYerleriEkraniState::Yer;

namespace {

using tema_renk::vurgu;
// Day numbers in these cards run from 1 to this value; arrays of days start at 0, so they are read
// at g - 1.
constexpr int haftaIci = 5;

// For running text. Word wrap lets the long explanations grow downwards instead of forcing the
// card to the width of the whole sentence.
QLabel *metin(const QString &yazi, QWidget *ebeveyn, double boyut = 12.5,
              ortak::TemaRengi rol = ortak::TemaRengi::ikincilYazi, int agirlik = 400)
{
    QLabel *e = ortak::etiket(yazi, AppTheme::yazi(boyut, agirlik), rol, ebeveyn);
    e->setWordWrap(true);
    return e;
}

// Unlike metin it does not turn on word wrap, which suits captions that stand beside a row of
// boxes or at the head of a column.
QLabel *kucukBaslik(const QString &yazi, QWidget *ebeveyn)
{
    return ortak::etiket(yazi, AppTheme::yazi(12, 700), ortak::TemaRengi::ikincilYazi, ebeveyn);
}

QLabel *simge(const QPixmap &resim, QWidget *ebeveyn)
{
    auto *e = new QLabel(ebeveyn);
    e->setPixmap(resim);
    return e;
}

// A row of widgets side by side, wrapping where the width ends.
QWidget *akis(QWidget *ebeveyn, const QString &ad = {})
{
    auto *w = new QWidget(ebeveyn);
    w->setObjectName(ad);
    // The layout attaches itself to the widget through its parent argument, so nothing needs to be
    // kept here; callers add their boxes through layout().
    new AkisDuzeni(w);
    return w;
}

QString kisaGun(int gun)
{
    return rapor_verileri::kisaGunAdi(gun);
}

// The deputy's place in the list, on a round badge.
class SiraRozeti : public QWidget
{
public:
    // The number is fixed for the life of the badge. After a move the row has to be built again to
    // show its new place.
    SiraRozeti(int sira, QWidget *ebeveyn)
        : QWidget(ebeveyn)
        , sira_(sira)
    {
        setFixedSize(28, 28);
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        // The disc is filled without a pen so that it gets no outline. The text below does need a
        // pen, so it is set again afterwards; its colour is worked out on each paint rather than
        // stored.
        p.setPen(Qt::NoPen);
        p.setBrush(AppColors::saydam(vurgu, 0.14));
        p.drawEllipse(QRectF(rect()));
        p.setPen(AppColors::onTint(this, vurgu));
        p.setFont(AppTheme::yazi(12.5, 800));
        p.drawText(QRectF(rect()), Qt::AlignCenter, QString::number(sira_));
    }

private:
    int sira_;
};

// The common shell of the cards here, with the same padding and spacing. Callers add their content
// through duzen().
Kart *kart(QWidget *ebeveyn, const QString &ad)
{
    auto *k = new Kart(ebeveyn, 18, 18);
    k->setObjectName(ad);
    k->duzen()->setSpacing(10);
    return k;
}

} // namespace

// Most signals are connected with baglam as context object, so Qt drops those connections when it
// is destroyed. The handlers capture this builder, which therefore has to stay alive as long as a
// card can still be tapped.
NobetYerleriKartlari::NobetYerleriKartlari(NobetYerleriEkraniState &durum, QObject *baglam, Hedefler hedefler,
                                           Eylemler eylemler)
    : durum_(durum)
    , baglam_(baglam)
    , hedefler_(hedefler)
    , eylemler_(std::move(eylemler))
{
}

// ---- night-duty hours

QWidget *NobetYerleriKartlari::saatKarti(QWidget *ebeveyn)
{
    Kart *k = kart(ebeveyn, QStringLiteral("saat_karti"));
    k->duzen()->addWidget(new SectionLabel(QStringLiteral("GECE NÖBETİ SAATLERİ"), std::nullopt, nullptr, k));
    auto *satir = new QHBoxLayout;
    satir->setSpacing(10);
    // Builds both time buttons, so they differ only in caption, value and the flag bas. This
    // lambda may capture by reference because it runs only within the method; the click handler
    // inside it runs later and so copies bas.
    const auto saat = [&](const QString &etiket, const QString &deger, bool bas) {
        auto *d = new SatirDugmesi(bas ? QStringLiteral("nobet_bas") : QStringLiteral("nobet_bit"), k);
        d->setAccessibleName(etiket);
        d->setCerceveli(true);
        auto *s = new QVBoxLayout(d);
        s->setContentsMargins(14, 10, 14, 10);
        s->setSpacing(2);
        s->addWidget(kucukBaslik(etiket, d));
        // A stored text that is no time shows as it came.
        auto *e = new KisaltilanEtiket(deger, AppTheme::yazi(22, 800), d);
        e->setObjectName(QStringLiteral("saat"));
        s->addWidget(e);
        QObject::connect(d, &QAbstractButton::clicked, baglam_, [this, bas] { eylemler_.saatIstendi(bas); });
        // Both buttons get the same stretch and share the width evenly, while the arrow between
        // them has none. The order of the calls is the order on the row.
        satir->addWidget(d, 1);
    };
    saat(QStringLiteral("Başlangıç"), durum_.nobetBas, true);
    satir->addWidget(simge(ortak::ikonResmi(Ikon::ileri, 20, AppColors::secondaryText(k)), k));
    saat(QStringLiteral("Ertesi gün bitiş"), durum_.nobetBit, false);
    k->duzen()->addLayout(satir);
    k->duzen()->addWidget(metin(QStringLiteral("Bitiş saatinden önceki yoklamalar (ör. sabah kalkış) önceki gecenin "
                                               "belletmenine aittir: yetki de hatırlatma da ona gider."),
                                k));
    return k;
}

// ---- a building

QWidget *NobetYerleriKartlari::binaKarti(int bina, bool ilkPanel, QWidget *ebeveyn)
{
    // The reference serves only while the card is built. Handlers keep the index instead and look
    // the building up again through it, so after a building is added, removed or moved the cards
    // must be rebuilt, or a tap would reach the wrong one.
    const Bina &b = durum_.binalar->at(bina);
    Kart *k = kart(ebeveyn, QStringLiteral("bina_karti"));
    // A building that has no id is identified by its name, here and in the record key below. For
    // such a building, renaming also changes the key, and two with the same name would share one.
    k->setProperty("kimlik", b.id.value_or(b.ad));
    ortak::kayitKimligi(k, QStringLiteral("bina:") + b.id.value_or(b.ad));
    auto *ust = new QHBoxLayout;
    ust->setSpacing(8);
    ust->addWidget(simge(nobet_simgeleri::resim(NobetSimgesi::bina, 22, vurgu), k));
    auto *ad = new KisaltilanEtiket(b.ad, AppTheme::yazi(17, 800), k);
    ad->setObjectName(QStringLiteral("bina_adi"));
    ust->addWidget(ad, 1);
    QToolButton *menu = nobet_simgeleri::dugme(NobetSimgesi::menu, QStringLiteral("Bina"), QStringLiteral("bina_menusu"), k);
    // The button has no action of its own, so one press opens the menu at once.
    menu->setPopupMode(QToolButton::InstantPopup);
    auto *m = new QMenu(menu);
    // The first word of each pair is the command handed to binaEylemiIstendi and also the action's
    // object name; the second is only the label. A label can be reworded freely, but a command has
    // to stay the same as the word the screen handles.
    for (const auto &[secim, etiket] : {std::pair{QStringLiteral("ad"), QStringLiteral("Yeniden adlandır")},
                                        std::pair{QStringLiteral("yukari"), QStringLiteral("Yukarı taşı")},
                                        std::pair{QStringLiteral("asagi"), QStringLiteral("Aşağı taşı")},
                                        std::pair{QStringLiteral("sil"), QStringLiteral("Sil")}}) {
        QAction *a = m->addAction(etiket);
        a->setObjectName(secim);
        // The init capture gives each action its own copy of the command. Before C++20 a
        // structured binding could not be captured by its plain name, and a reference would dangle
        // once the loop moved on.
        QObject::connect(a, &QAction::triggered, baglam_,
                         [this, bina, secim = secim] { eylemler_.binaEylemiIstendi(bina, secim); });
    }
    menu->setMenu(m);
    ust->addWidget(menu);
    k->duzen()->addLayout(ust);

    // Rotation is offered only on the school roster and only if at least one place belongs to a
    // group. A building whose places all stay fixed has nothing to rotate, so it gets no panel.
    if (!durum_.pansiyon && std::any_of(b.yerler.begin(), b.yerler.end(), [](const Yer &y) { return y.grup.has_value(); })) {
        QWidget *panel = binaSikligi(bina, k);
        // Only the panel the caller marks as the first is wrapped in the guide's target; the
        // others go into the card as they are.
        k->duzen()->addWidget(ilkPanel ? hedefler_.donusumSikligi.sar(panel) : panel);
    }
    for (int i = 0; i < b.yerler.size(); ++i)
        k->duzen()->addWidget(yerSatiri(bina, i, k));
    auto *yerEkle = ortak::dugme(QStringLiteral("Yer ekle"), DugmeRolu::metin, std::nullopt, std::nullopt, k);
    ortak::ikonVer(yerEkle, nobet_simgeleri::cizici(NobetSimgesi::arti));
    yerEkle->setObjectName(QStringLiteral("yer_ekle"));
    // An empty place means a new one is wanted. The rows above call the same callback with their
    // index to edit an existing place.
    QObject::connect(yerEkle, &QPushButton::clicked, baglam_,
                     [this, bina] { eylemler_.yerIstendi(bina, std::nullopt); });
    k->duzen()->addWidget(yerEkle, 0, Qt::AlignLeft);
    return k;
}

// The whole row is one button that opens the place for editing. It remembers the building and the
// place by index, so both must still point at the same place when it is tapped.
QWidget *NobetYerleriKartlari::yerSatiri(int bina, int yer, QWidget *ebeveyn)
{
    const Yer &y = durum_.binalar->at(bina).yerler.at(yer);
    auto *satir = new SatirDugmesi(QStringLiteral("yer_satiri"), ebeveyn);
    satir->setProperty("kimlik", y.id.value_or(y.ad));
    ortak::kayitKimligi(satir, QStringLiteral("yer:") + y.id.value_or(y.ad));
    // A place named Bahçe with 2 people reads "Bahçe · 2 kişi". The accessible name uses the same
    // text, so the count is not lost to a screen reader.
    const QString kisi = QStringLiteral(" · ") + QString::number(y.kisi) + QStringLiteral(" kişi");
    satir->setAccessibleName(y.ad + kisi);
    auto *d = new QHBoxLayout(satir);
    d->setContentsMargins(8, 6, 8, 6);
    d->setSpacing(10);
    auto *sutun = new QVBoxLayout;
    sutun->setSpacing(2);
    auto *baslik = new KisaltilanEtiket(y.ad + kisi, AppTheme::yazi(14, 700), satir);
    baslik->setObjectName(QStringLiteral("yer_basligi"));
    sutun->addWidget(baslik);
    // Without duties the line is left out altogether, so the row gets no empty second line.
    if (!y.gorevler.isEmpty()) {
        QStringList etiketler;
        for (const QString &g : y.gorevler)
            etiketler << rapor_verileri::gorevEtiketi(g);
        auto *gorevler = new KisaltilanEtiket(etiketler.join(QStringLiteral(", ")), AppTheme::yazi(12), satir);
        gorevler->setObjectName(QStringLiteral("yer_gorevleri"));
        ortak::temaRengiVer(gorevler, ortak::TemaRengi::ikincilYazi);
        sutun->addWidget(gorevler);
    }
    d->addLayout(sutun, 1);
    // A place with a group shows the group's name; one without shows "Dönüşmez" in grey with a
    // pin.
    auto *cip = y.grup ? new SoftChip(*y.grup, nobet_yerleri_ekrani::grupMavisi,
                                      nobet_simgeleri::cizici(NobetSimgesi::donusum), 11.5, satir)
                       : new SoftChip(QStringLiteral("Dönüşmez"), nobet_yerleri_ekrani::donusmezGrisi,
                                      nobet_simgeleri::cizici(NobetSimgesi::raptiye), 11.5, satir);
    cip->setObjectName(QStringLiteral("yer_grubu"));
    // The cap keeps a long group name from taking the room of the title column, which has the
    // stretch.
    cip->setMaximumWidth(220);
    d->addWidget(cip);
    QObject::connect(satir, &QAbstractButton::clicked, baglam_, [this, bina, yer] { eylemler_.yerIstendi(bina, yer); });
    return satir;
}

// Shows how often a building rotates and when it does so next. Both choices change the state
// directly, with no dialog in between. binaKarti calls this only for a building with at least one
// grouped place.
QWidget *NobetYerleriKartlari::binaSikligi(int bina, QWidget *ebeveyn)
{
    const Bina &b = durum_.binalar->at(bina);
    auto *panel = new QWidget(ebeveyn);
    panel->setObjectName(QStringLiteral("donusum_paneli"));
    auto *d = new QVBoxLayout(panel);
    d->setContentsMargins(0, 0, 0, 4);
    d->setSpacing(6);
    d->addWidget(kucukBaslik(QStringLiteral("Dönüşüm sıklığı"), panel));
    // The frequency in force as the state works it out, not a field read from the building here.
    // It decides both which box is marked and which form the lower half of the panel takes.
    const QString etkin = durum_.etkinSiklik(b);
    QWidget *sikliklar = akis(panel);
    for (const auto &[anahtar, etiket] : NobetYerleriEkraniState::sikliklar()) {
        sikliklar->layout()->addWidget(new GunKutusu(etiket, QStringLiteral("bina_donusum_") + b.ad + QLatin1Char('_') + anahtar,
                                                     [this, bina, a = anahtar] { durum_.siklikSec(bina, a); },
                                                     anahtar == etkin, false, vurgu, sikliklar));
    }
    d->addWidget(sikliklar);
    const std::optional<QDate> sonraki = durum_.sonrakiDonusum(b);
    // Length of the cycle in weeks. Zero stands for weekly and for every other frequency, where
    // there is no starting week to choose.
    const int blok = etkin == QLatin1String("iki_hafta") ? 2
                     : etkin == QLatin1String("uc_hafta") ? 3
                     : etkin == QLatin1String("dort_hafta") ? 4
                                                           : 0;
    if (blok) {
        d->addWidget(kucukBaslik(QStringLiteral("Sonraki dönüşüm"), panel));
        QWidget *haftalar = akis(panel);
        const QDate buHafta = durum_.buPazartesi();
        // The next rotation of a cycle of blok weeks lies at most blok weeks ahead, so these boxes
        // cover every possible phase once. With "uc_hafta" and a current Monday of 6 October they
        // offer 13, 20 and 27 October. The state receives the number of weeks, 1 to 3 here, not
        // the date.
        for (int i = 1; i <= blok; ++i) {
            const QDate pazartesi = buHafta.addDays(7 * i);
            // An empty sonraki equals no date, so in that case none of the boxes is marked.
            haftalar->layout()->addWidget(new GunKutusu(
                nobet_cizelgesi_ekrani::turkceTarih(pazartesi, QStringLiteral("d MMMM")) + QStringLiteral(" haftası"),
                QStringLiteral("bina_sonraki_") + b.ad + QLatin1Char('_') + QString::number(i),
                [this, bina, i] { durum_.sonrakiSec(bina, i); }, sonraki == pazartesi, false, vurgu, haftalar));
        }
        d->addWidget(haftalar);
    } else {
        // Weekly rotation needs no date. The remaining frequencies show the next date the state
        // gives, or a dash when it has none.
        const QString satir = etkin == QLatin1String("haftalik")
                                  ? QStringLiteral("Her hafta döner.")
                                  : QStringLiteral("Sonraki dönüşüm: ") +
                                        (sonraki ? nobet_cizelgesi_ekrani::turkceTarih(*sonraki, QStringLiteral("d MMMM")) +
                                                       QStringLiteral(" haftası")
                                                 : QStringLiteral("—"));
        QLabel *e = metin(satir, panel);
        e->setObjectName(QStringLiteral("sonraki_donusum"));
        d->addWidget(e);
    }
    return panel;
}

// ---- deputies

QWidget *NobetYerleriKartlari::idareciKarti(QWidget *ebeveyn)
{
    Kart *k = kart(ebeveyn, QStringLiteral("idareci_karti"));
    auto *d = k->duzen();
    d->addWidget(new SectionLabel(QStringLiteral("NÖBETÇİ MÜDÜR YARDIMCILARI"), std::nullopt, nullptr, k));
    d->addWidget(metin(
        QStringLiteral("Her müdür yardımcısı kendi sabit gününü seçebilir; seçmeyenler boş kalan günlere Pazartesi'den "
                       "başlayarak sırayla yerleşir. İdareci sayısı beşten azsa kimsenin sabiti olmayan günler her hafta "
                       "kaldığı yerden sırayla döner; böylece birkaç haftada herkes eşit nöbet tutar. Her hafta gelemediği "
                       "gün (ör. koordinatörlük günü) işaretlenen müdür yardımcısına o gün nöbet verilmez; dönen günler o "
                       "zaman her gün, o gün gelebilenlerden şimdiye dek en az dönen gün tutana verilir, birkaç haftada "
                       "yine herkes eşitlenir. Yeni hafta önerisi buna göre dolar; hafta sonu elle yazılır."),
        k));

    // Read once for the whole card: it marks the matching box, decides whether the note below
    // appears and fills the number in its text.
    const int sayi = durum_.idareciSayisi;
    auto *sayiSatiri = new QWidget(k);
    auto *s = new QHBoxLayout(sayiSatiri);
    s->setContentsMargins(0, 0, 0, 0);
    s->setSpacing(6);
    s->addWidget(ortak::etiket(QStringLiteral("Günde kaç nöbetçi müdür yardımcısı:"), AppTheme::yazi(13, 600),
                               ortak::TemaRengi::yazi, sayiSatiri));
    for (int i = 1; i <= 3; ++i) {
        // The outer function copies i because it runs at the tap. The inner one captures by
        // reference, so idareciDegisikligi has to run it before returning and must not store it
        // for later. The other deputy edits in this card follow the same pattern.
        s->addWidget(new GunKutusu(QString::number(i), QStringLiteral("idareci_sayisi_") + QString::number(i),
                                   [this, i] { eylemler_.idareciDegisikligi([&] { durum_.idareciSayisiSec(i); }); },
                                   i == sayi, false, vurgu, sayiSatiri));
    }
    s->addStretch();
    d->addWidget(hedefler_.idareciSayisi.sar(sayiSatiri));
    // With one deputy a day the general explanation above is enough; the extra rule appears from
    // two upwards.
    if (sayi > 1) {
        const QString n = QString::number(sayi);
        QLabel *e = metin(QStringLiteral("Her güne ") + n + QStringLiteral(" müdür yardımcısı yazılır: bir güne en çok ") +
                              n +
                              QStringLiteral(" kişi sabitlenir, kalan yerler aynı kuralla (o gün gelebilenlerden şimdiye "
                                             "dek en az nöbet tutana) dolar. Aynı kişi bir güne iki kez yazılmaz; kişi "
                                             "yetmezse yer boş kalır. Hepsi bildirim alır ve tebliğ eder."),
                          k);
        e->setObjectName(QStringLiteral("idareci_sayisi_notu"));
        d->addWidget(e);
    }

    // The position in this list is the deputy's rank: it gives the badge number, turns off the up
    // button of the first row and picks the row the guide points at.
    const QStringList gosterilen = durum_.gosterilenIdareciler();
    // Worked out once and passed to each row, since the result covers all deputies together.
    const SiraliHarita<QString, int> sabitler = durum_.hesaplananSabitler();
    for (int i = 0; i < gosterilen.size(); ++i)
        d->addWidget(idareciSatiri(gosterilen[i], i, sabitler, k));

    auto *ekle = ortak::dugme(QStringLiteral("Müdür yardımcısı ekle"), DugmeRolu::metin, std::nullopt, std::nullopt, k);
    ortak::ikonVer(ekle, nobet_simgeleri::cizici(NobetSimgesi::arti));
    ekle->setObjectName(QStringLiteral("idareci_ekle"));
    QObject::connect(ekle, &QPushButton::clicked, baglam_, [this] { eylemler_.idareciEklemeIstendi(); });
    d->addWidget(ekle, 0, Qt::AlignLeft);
    // With no deputies there is nothing to preview, so the heading is left out along with the
    // table.
    if (!gosterilen.isEmpty()) {
        d->addWidget(new SectionLabel(QStringLiteral("ÖNİZLEME"), std::nullopt, nullptr, k));
        d->addWidget(onizlemeTablosu(k));
    }
    return k;
}

// One deputy: badge, name, status, a row for the fixed day, a row for days off, and the buttons to
// move up or remove. Handlers copy the id rather than the position, so they still mean the same
// person if the order changes.
QWidget *NobetYerleriKartlari::idareciSatiri(const QString &id, int sira, const SiraliHarita<QString, int> &sabitler,
                                           QWidget *ebeveyn)
{
    auto *satir = new QWidget(ebeveyn);
    satir->setObjectName(QStringLiteral("idareci_satiri"));
    satir->setProperty("kullaniciId", id);
    auto *d = new QHBoxLayout(satir);
    d->setContentsMargins(0, 6, 0, 6);
    d->setSpacing(10);
    d->addWidget(new SiraRozeti(sira + 1, satir), 0, Qt::AlignTop);
    auto *sutun = new QVBoxLayout;
    sutun->setSpacing(4);
    auto *ad = new KisaltilanEtiket(durum_.kisiAdi(id), AppTheme::yazi(14, 700), satir);
    ad->setObjectName(QStringLiteral("idareci_adi"));
    sutun->addWidget(ad);

    using Durum = NobetYerleriEkraniState::IdareciDurumu;
    const Durum durum = durum_.idareciDurumu(id);
    // The cases are tried in order: a day the deputy chose, a day given by rank, and otherwise a
    // reserve. The reserve's reason depends on the count: with one deputy a day it says there are
    // more than five, with several that all days are taken by fixed duties.
    const QString durumMetni = durum.tur == Durum::kendi ? rapor_verileri::haftaninGunu(durum.gun) + QStringLiteral(" · kendi seçtiği")
                               : durum.tur == Durum::sira ? rapor_verileri::haftaninGunu(durum.gun) + QStringLiteral(" · sıraya göre")
                               : durum_.idareciSayisi == 1 ? QStringLiteral("Yedek (beşten fazla)")
                                                            : QStringLiteral("Yedek (bütün günler sabit dolu)");
    QLabel *durumEtiketi = metin(durumMetni, satir, 12);
    durumEtiketi->setObjectName(QStringLiteral("idareci_durumu"));
    sutun->addWidget(durumEtiketi);

    // Zero means the deputy has chosen no day. The computed day on the next line is a pointer that
    // is null when the calculation gave this person none, so it is tested before use.
    const int kendi = durum_.kendiGunu(id);
    const int *hesaplanan = sabitler.bul(id);
    auto *sabitSatiri = new QWidget(satir);
    auto *ss = new QHBoxLayout(sabitSatiri);
    ss->setContentsMargins(0, 0, 0, 0);
    ss->setSpacing(5);
    // Both rows of boxes start at the same place.
    const int etiketGenisligi = QFontMetrics(AppTheme::yazi(12, 700)).horizontalAdvance(QStringLiteral("Gelemediği günler")) + 12;
    QLabel *sabitEtiketi = kucukBaslik(QStringLiteral("Sabit gün"), sabitSatiri);
    sabitEtiketi->setFixedWidth(etiketGenisligi);
    ss->addWidget(sabitEtiketi);
    for (int g = 1; g <= haftaIci; ++g) {
        // Stays empty when the state does not open this day for the deputy, so the box is still
        // shown but has nothing to run.
        std::function<void()> eylem;
        if (durum_.sabitKutusuAcik(id, g))
            eylem = [this, id, g] { eylemler_.idareciDegisikligi([&] { durum_.sabitGunSec(id, g); }); };
        // The first flag marks the deputy's own day, the second a computed one, and the second
        // counts only without an own day. With kendi 3, only box 3 is marked, whatever was
        // computed; with kendi 0 and a computed 2, box 2 gets the second mark.
        ss->addWidget(new GunKutusu(kisaGun(g), QStringLiteral("idareci_sabit_") + id + QLatin1Char('_') + QString::number(g),
                                    eylem, kendi == g, !kendi && hesaplanan && *hesaplanan == g, vurgu, sabitSatiri));
    }
    ss->addStretch();
    // The guide explains the fixed day on the first deputy's row only.
    sutun->addWidget(sira == 0 ? hedefler_.sabitGun.sar(sabitSatiri) : sabitSatiri);

    auto *kapaliSatiri = new QWidget(satir);
    auto *ks = new QHBoxLayout(kapaliSatiri);
    ks->setContentsMargins(0, 0, 0, 0);
    ks->setSpacing(5);
    QLabel *kapaliEtiketi = kucukBaslik(QStringLiteral("Gelemediği günler"), kapaliSatiri);
    kapaliEtiketi->setFixedWidth(etiketGenisligi);
    ks->addWidget(kapaliEtiketi);
    // Each day is asked about separately, so several can be marked at once, unlike the single
    // fixed day above. These boxes always have an action.
    for (int g = 1; g <= haftaIci; ++g) {
        ks->addWidget(new GunKutusu(kisaGun(g), QStringLiteral("idareci_kapali_") + id + QLatin1Char('_') + QString::number(g),
                                    [this, id, g] { eylemler_.idareciDegisikligi([&] { durum_.kapaliGunSec(id, g); }); },
                                    durum_.kapali(id, g), false,
                                    QColor::fromRgba(GunKutusu::kirmizi), kapaliSatiri));
    }
    ks->addStretch();
    sutun->addWidget(kapaliSatiri);
    d->addLayout(sutun, 1);

    QToolButton *yukari = nobet_simgeleri::dugme(NobetSimgesi::yukari, QStringLiteral("Yukarı"), QStringLiteral("idareci_yukari"), satir);
    // The first deputy has nobody above to change places with.
    yukari->setEnabled(sira > 0);
    QObject::connect(yukari, &QToolButton::clicked, baglam_,
                     [this, id] { eylemler_.idareciDegisikligi([&] { durum_.idareciYukari(id); }); });
    d->addWidget(yukari, 0, Qt::AlignTop);
    QToolButton *kaldir = nobet_simgeleri::dugme(NobetSimgesi::carpi, QStringLiteral("Kaldır"), QStringLiteral("idareci_kaldir"), satir);
    QObject::connect(kaldir, &QToolButton::clicked, baglam_,
                     [this, id] { eylemler_.idareciDegisikligi([&] { durum_.idareciKaldir(id); }); });
    d->addWidget(kaldir, 0, Qt::AlignTop);
    return satir;
}

// A grid of weeks against weekdays. Row 0 holds the day captions and column 0 the date of each
// week's Monday, so week k sits in row k + 1 and day g in column g.
QWidget *NobetYerleriKartlari::onizlemeTablosu(QWidget *ebeveyn)
{
    auto *tablo = new QWidget(ebeveyn);
    tablo->setObjectName(QStringLiteral("onizleme"));
    auto *izgara = new QGridLayout(tablo);
    izgara->setContentsMargins(0, 0, 0, 0);
    izgara->setHorizontalSpacing(6);
    izgara->setVerticalSpacing(8);
    // Matches the fixed width of the date labels below, and the column does not stretch; the five
    // day columns share the rest equally.
    izgara->setColumnMinimumWidth(0, 64);
    izgara->setColumnStretch(0, 0);
    for (int g = 1; g <= haftaIci; ++g) {
        QLabel *e = kucukBaslik(kisaGun(g), tablo);
        izgara->addWidget(e, 0, g);
        izgara->setColumnStretch(g, 1);
    }
    const QList<IdareciOnizlemesi> haftalar = durum_.onizleme();
    for (int k = 0; k < haftalar.size(); ++k) {
        const IdareciOnizlemesi &h = haftalar[k];
        QLabel *tarih = ortak::etiket(nobet_cizelgesi_ekrani::turkceTarih(h.pazartesi, QStringLiteral("d MMM")),
                                      AppTheme::yazi(12, 700), ortak::TemaRengi::yazi, tablo);
        tarih->setFixedWidth(64);
        izgara->addWidget(tarih, k + 1, 0, Qt::AlignTop);
        for (int g = 1; g <= haftaIci; ++g) {
            const IdareciOnizlemesi::Gun &gun = h.gunler[size_t(g - 1)];
            auto *hucre = new QWidget(tablo);
            // The name carries week and day, both counted from 1: the second day of the first week
            // is "onizleme_1_2".
            hucre->setObjectName(QStringLiteral("onizleme_%1_%2").arg(k + 1).arg(g));
            auto *s = new QVBoxLayout(hucre);
            s->setContentsMargins(0, 0, 0, 0);
            s->setSpacing(1);
            // A holiday takes precedence over the dash for an empty day. The loop below runs in
            // either case, so anyone listed on a holiday appears under the word.
            if (gun.tatil || gun.kisiler.isEmpty()) {
                s->addWidget(ortak::etiket(gun.tatil ? QStringLiteral("Tatil") : QStringLiteral("—"), AppTheme::yazi(12),
                                           ortak::TemaRengi::ikincilYazi, hucre));
            }
            for (const IdareciOnizlemesi::Kisi &kisi : gun.kisiler) {
                // A fixed duty in medium weight, a rotating one in extra bold.
                auto *ad = new KisaltilanEtiket(kisi.ad, AppTheme::yazi(12, kisi.sabit ? 500 : 800), hucre);
                ad->setObjectName(QStringLiteral("onizleme_adi"));
                ad->setProperty("sabit", kisi.sabit);
                s->addWidget(ad);
            }
            // Aligned to the top so that a day with one name starts level with a neighbour that
            // has several.
            izgara->addWidget(hucre, k + 1, g, Qt::AlignTop);
        }
    }
    return tablo;
}

// ---- fixed teachers

QWidget *NobetYerleriKartlari::sabitlerKarti(QWidget *ebeveyn)
{
    Kart *k = kart(ebeveyn, QStringLiteral("sabitler_karti"));
    auto *d = k->duzen();
    d->addWidget(new SectionLabel(QStringLiteral("SABİT ÖĞRETMENLER"), std::nullopt, nullptr, k));
    d->addWidget(metin(QStringLiteral("Dönüşüme girmez, nöbet gününde hep aynı yer(ler)de tutulur; dönüşüm öteki "
                                      "öğretmenler arasında olur. Nöbetçi yetmiyorsa bir öğretmen birden çok yere "
                                      "sabitlenebilir. Düzenlemek için dokunun."),
                       k));
    // The row data is used only inside the loop, so both handlers below copy the person's id.
    for (const NobetYerleriEkraniState::SabitSatiri &s : durum_.sabitSatirlari()) {
        auto *satir = new SatirDugmesi(QStringLiteral("sabit_satiri"), k);
        satir->setProperty("kullaniciId", s.kullaniciId);
        satir->setAccessibleName(s.ad);
        auto *r = new QHBoxLayout(satir);
        r->setContentsMargins(8, 6, 8, 6);
        r->setSpacing(10);
        r->addWidget(simge(ortak::ikonResmi(Ikon::kilit, 18, AppColors::secondaryText(k)), satir));
        auto *sutun = new QVBoxLayout;
        sutun->setSpacing(2);
        auto *ad = new KisaltilanEtiket(s.ad, AppTheme::yazi(14, 700), satir);
        ad->setObjectName(QStringLiteral("sabit_adi"));
        sutun->addWidget(ad);
        auto *yerler = new KisaltilanEtiket(s.yerler, AppTheme::yazi(12), satir);
        yerler->setObjectName(QStringLiteral("sabit_yerleri"));
        ortak::temaRengiVer(yerler, ortak::TemaRengi::ikincilYazi);
        sutun->addWidget(yerler);
        r->addLayout(sutun, 1);
        QToolButton *kaldir = nobet_simgeleri::dugme(NobetSimgesi::carpi, QStringLiteral("Kaldır"), QStringLiteral("sabit_kaldir"), satir);
        // Removes the teacher from the state at once, without a dialog. The button lies inside the
        // row's own button and takes its own click, so the row's editing does not open as well.
        QObject::connect(kaldir, &QToolButton::clicked, baglam_, [this, id = s.kullaniciId] { durum_.sabitKaldir(id); });
        r->addWidget(kaldir);
        QObject::connect(satir, &QAbstractButton::clicked, baglam_,
                         [this, id = s.kullaniciId] { eylemler_.sabitIstendi(id); });
        d->addWidget(satir);
    }
    auto *ekle = ortak::dugme(QStringLiteral("Öğretmen sabitle"), DugmeRolu::metin, std::nullopt, std::nullopt, k);
    ortak::ikonVer(ekle, nobet_simgeleri::cizici(NobetSimgesi::arti));
    ekle->setObjectName(QStringLiteral("ogretmen_sabitle"));
    // No id means a teacher still has to be picked; a tap on a row passes that teacher's id to the
    // same callback.
    QObject::connect(ekle, &QPushButton::clicked, baglam_, [this] { eylemler_.sabitIstendi(std::nullopt); });
    d->addWidget(ekle, 0, Qt::AlignLeft);
    return k;
}
