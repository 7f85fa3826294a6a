/*
 * Draws one day of boarding roll calls: chips to choose the roll call and the group, a summary
 * card and a row for each student shown. A loaded answer goes from gunuAl to uygula, which settles
 * the choices, puts the pending marks back over the new day and calls insa. insa redraws the chips
 * first and the summary and rows after them, while a search keystroke redraws only the latter. The
 * card decides nothing itself: guncelle gives it its counts and its two buttons come back to the
 * screen as signals.
 */
#include "ekranlar/pansiyon/pansiyon_ekrani.h"

#include "bilesenler/bolum_yigini.h"
#include "bilesenler/cipler.h"
#include "bilesenler/dugmeler.h"
#include "bilesenler/ekran_iskeleti.h"
#include "bilesenler/ikonlar.h"
#include "bilesenler/kutular.h"
#include "bilesenler/ortak.h"
#include "bilesenler/tiklama/pencere_duzeni.h"
#include "bilesenler/yoklama_ikonlari.h"
#include "bilesenler/yoklama_parcalari.h"
#include "ekranlar/pansiyon/pansiyon_izinleri_ekrani.h"
#include "ekranlar/pansiyon/pansiyon_listesi.h"
#include "theme/app_theme.h"

#include <QAction>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QScopeGuard>
#include <QScrollArea>
#include <QVBoxLayout>

#include <optional>

using namespace std::chrono_literals;

std::chrono::milliseconds PansiyonEkrani::geriAlmaSuresi = 3s;

namespace {

using tema_renk::yesil;
using tema_renk::kirmizi;
using tema_renk::kehribar;

// Puts the chips in their row. The chips of the same choices as before take
// their new labels in place: a count that changed with a mark takes no chip
// away from under the pointer.
template <typename Deger>
void cipleriKoy(QHBoxLayout *satir, QList<Deger> &konan, const QList<PansiyonCipi<Deger>> &cipler, const QColor &renk,
                const std::function<void(const Deger &)> &sec)
{
    // Only the values are compared with the last ones, not the labels or the selection. When a
    // count goes from 3 to 4 the values stay equal, so the pill gets a new text and is not
    // replaced.
    QList<Deger> degerler;
    for (const auto &c : cipler)
        degerler.append(c.deger);
    // The pills now in the row. Their number is checked along with the values because the loop
    // below indexes them by the position in cipler.
    const QList<SelectPill *> mevcut = ortak::duzendekiler<SelectPill>(satir);
    if (degerler == konan && mevcut.size() == cipler.size()) {
        for (qsizetype i = 0; i < cipler.size(); ++i) {
            mevcut[i]->setText(cipler[i].etiket);
            mevcut[i]->setSecili(cipler[i].secili);
        }
        return;
    }
    // Must follow the new pills, or the next call would compare against choices the row no longer
    // shows.
    konan = degerler;
    ortak::duzeniBosalt(satir);
    for (const auto &c : cipler) {
        auto *cip = new SelectPill(c.etiket, renk, c.secili, std::nullopt, satir->parentWidget());
        // The pill outlives this call, while sec and cipler are borrowed from the caller, so the
        // connection keeps copies of both the function and the value.
        QObject::connect(cip, &QAbstractButton::clicked, cip, [sec, deger = c.deger] { sec(deger); });
        satir->addWidget(cip);
    }
    // Takes the spare width after the last pill. The in-place path returns earlier, so repeated
    // redraws do not pile up stretches.
    satir->addStretch();
}

// The labels in row order, with a star after a chosen one: a chosen "A 3" beside an unchosen "B 0"
// gives "A 3*" and "B 0".
QStringList cipEtiketleri(QHBoxLayout *satir)
{
    QStringList s;
    for (const SelectPill *c : ortak::duzendekiler<SelectPill>(satir))
        s.append(c->text() + (c->secili() ? QStringLiteral("*") : QString()));
    return s;
}

} // namespace

// --- PansiyonOzeti

PansiyonOzeti::PansiyonOzeti(QWidget *ebeveyn)
    : QWidget(ebeveyn)
{
    setObjectName(QStringLiteral("pansiyon_ozeti"));
    auto *d = new QVBoxLayout(this);
    d->setContentsMargins(18, 16, 18, 16);
    d->setSpacing(10);
    baslik_ = ortak::etiket(QString(), AppTheme::yazi(17, 800), ortak::TemaRengi::yazi, this);
    baslik_->setObjectName(QStringLiteral("ozet_basligi"));
    alt_ = ortak::etiket(QString(), AppTheme::yazi(13), ortak::TemaRengi::ikincilYazi, this);
    alt_->setObjectName(QStringLiteral("ozet_alti"));
    alt_->setWordWrap(true);
    d->addWidget(baslik_);
    d->addWidget(alt_);
    auto *kutular = new QHBoxLayout;
    kutular->setSpacing(10);
    // The unmarked count is grey: the theme's secondary text, so that it
    // stays readable at night.
    const QList<std::pair<QString, std::optional<QColor>>> adlar{{QStringLiteral("Var"), yesil},
                                                                 {QStringLiteral("Yok"), kirmizi},
                                                                 {QStringLiteral("İzinli"), kehribar},
                                                                 {QStringLiteral("İşaretsiz"), std::nullopt}};
    // Each turn adds one number label and one name label, so the two lists stay parallel. guncelle
    // fills the numbers by position and depends on the order of adlar.
    for (const auto &[ad, renk] : adlar) {
        auto *kutu = new QVBoxLayout;
        kutu->setSpacing(0);
        const auto renkli = [this, renk](const QString &metin, const QFont &yazi) {
            return renk ? ortak::etiket(metin, yazi, *renk, this)
                        : ortak::etiket(metin, yazi, ortak::TemaRengi::ikincilYazi, this);
        };
        QLabel *sayi = renkli(QStringLiteral("0"), AppTheme::yazi(24, 800));
        sayi->setAlignment(Qt::AlignHCenter);
        QLabel *etiket = renkli(ad, AppTheme::yazi(12, 600));
        etiket->setAlignment(Qt::AlignHCenter);
        kutu->addWidget(sayi);
        kutu->addWidget(etiket);
        kutular->addLayout(kutu, 1);
        sayiEtiketleri_.append(sayi);
        adEtiketleri_.append(etiket);
    }
    d->addLayout(kutular);
    izinTurleri_ = ortak::etiket(QString(), AppTheme::yazi(12, 600), kehribar, this);
    izinTurleri_->setObjectName(QStringLiteral("izin_turleri"));
    izinTurleri_->setWordWrap(true);
    d->addWidget(izinTurleri_);
    hepsiVar_ = new AnaButon(QString(), Ikon::onay, this);
    hepsiVar_->setObjectName(QStringLiteral("hepsi_var"));
    hepsiVar_->setMinimumHeight(44);
    // The press is only passed on; the screen that owns the card runs the action.
    connect(hepsiVar_, &QAbstractButton::clicked, this, &PansiyonOzeti::hepsiVarIstendi);
    d->addWidget(hepsiVar_);
    kaldir_ = ortak::dugme(QString(), DugmeRolu::tehlike, std::nullopt, std::nullopt, this);
    kaldir_->setObjectName(QStringLiteral("isaretleri_kaldir"));
    connect(kaldir_, &QPushButton::clicked, this, &PansiyonOzeti::kaldirIstendi);
    d->addWidget(kaldir_);
}

void PansiyonOzeti::guncelle(const QString &turAdi, qsizetype ogrenciSayisi, const QString &suzgecMetni,
                             const PansiyonSayilari &sayilar, const QString &izinTurleri, bool yazilabilir, bool toplu)
{
    baslik_->setText(turAdi + QStringLiteral(" yoklaması"));
    alt_->setText(QString::number(ogrenciSayisi) + QStringLiteral(" öğrenci") + suzgecMetni);
    // In the order of adlar in the constructor: present, absent, on leave, unmarked. A change to
    // one list needs the same change in the other, or the counts land under the wrong names.
    const QList<int> degerler{sayilar.varSayisi, sayilar.yok, sayilar.izinli, sayilar.isaretsiz};
    // While the day is being marked these come and go with the counts; they
    // keep their room so that the rows below stay under the pointer.
    for (QWidget *w : {static_cast<QWidget *>(izinTurleri_), static_cast<QWidget *>(hepsiVar_),
                       static_cast<QWidget *>(kaldir_)})
        ortak::yeriniKoru(w, yazilabilir);
    for (qsizetype i = 0; i < degerler.size(); ++i)
        sayiEtiketleri_[i]->setText(QString::number(degerler[i]));
    // The text is set even while the label is hidden, which is why izinTurleri() looks at the
    // visibility before it returns anything.
    izinTurleri_->setVisible(sayilar.izinli > 0);
    izinTurleri_->setText(QStringLiteral("İzinli: ") + izinTurleri);
    hepsiVar_->setVisible(yazilabilir && sayilar.isaretsiz > 0);
    hepsiVar_->setText(QStringLiteral("İşaretsizlerin hepsi var (") + QString::number(sayilar.isaretsiz)
                       + QLatin1Char(')'));
    hepsiVar_->setMesgul(toplu);
    // States that come from leave permits count here as well, though the
    // clearing itself takes only hand marks.
    const qsizetype isaretli = ogrenciSayisi - sayilar.isaretsiz;
    // With 30 students shown and 12 unmarked, isaretli is 18. The subtraction holds only if
    // ogrenciSayisi and sayilar cover the same students; listeyiKur takes both from the filtered
    // list.
    kaldir_->setVisible(yazilabilir && isaretli > 0);
    kaldir_->setText(QStringLiteral("İşaretleri kaldır (") + QString::number(isaretli) + QLatin1Char(')'));
    kaldir_->setEnabled(!toplu);
}

QString PansiyonOzeti::baslik() const
{
    return baslik_->text();
}

QString PansiyonOzeti::altBaslik() const
{
    return alt_->text();
}

QStringList PansiyonOzeti::sayilar() const
{
    QStringList s;
    for (qsizetype i = 0; i < sayiEtiketleri_.size(); ++i)
        s.append(adEtiketleri_[i]->text() + QLatin1Char(' ') + sayiEtiketleri_[i]->text());
    return s;
}

QString PansiyonOzeti::izinTurleri() const
{
    // isHidden tells whether the label itself was hidden. isVisible would also be false while the
    // window has not been shown yet.
    return izinTurleri_->isHidden() ? QString() : izinTurleri_->text();
}

void PansiyonOzeti::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    AppDecor::card(this, 18).ciz(p, QRectF(rect()));
}

// --- PansiyonEkrani

PansiyonEkrani::PansiyonEkrani(QWidget *ebeveyn)
    : GunlukYoklamaEkrani({QStringLiteral("Pansiyon"), QStringLiteral("Pansiyon yoklaması yükleniyor…"), 860,
                           QStringLiteral("/v1/pansiyon"), QStringLiteral("/v1/pansiyon/yoklama")},
                          ebeveyn)
{
    setObjectName(QStringLiteral("pansiyon_ekrani"));
    QWidget *s = sayfa();
    QVBoxLayout *sd = sayfaDuzeni();
    izinDugmesi_ = ortak::dugme(QString(), DugmeRolu::cerceveli, std::nullopt, std::nullopt, s);
    izinDugmesi_->setObjectName(QStringLiteral("izinler"));
    ortak::ikonVer(izinDugmesi_, yoklama_ikonlari::cizici(YoklamaIkonu::bavul), 20);
    izinDugmesi_->setMinimumHeight(44);
    izinDugmesi_->setFont(AppTheme::yazi(14, 700));
    connect(izinDugmesi_, &QPushButton::clicked, this, [this] { izinleriAc(); });
    sd->addWidget(izinHedefi_.sar(izinDugmesi_));
    yazmaParcalariniEkle();
    turKaydirma_ = yoklama_parcalari::cipSatiri(turSatiri_, s);
    sd->addWidget(turHedefi_.sar(turKaydirma_));
    turYok_ = new BilgiKutusu(QStringLiteral("Pansiyon yoklama türü tanımlı değil. Yönetici, Yönetim & Ayarlar > Okul & "
                                             "Müdür bölümünden ekleyebilir."),
                              kehribar, Ikon::bilgi, s);
    turYok_->setObjectName(QStringLiteral("tur_yok"));
    sd->addWidget(turYok_);
    grupKaydirma_ = yoklama_parcalari::cipSatiri(grupSatiri_, s);
    sd->addWidget(grupKaydirma_);
    // The chips ignore the search: a keystroke redraws the counts and rows.
    connect(aramaEkle(), &QLineEdit::textChanged, this, [this] { listeyiKur(); });
    ozet_ = new PansiyonOzeti(s);
    connect(ozet_, &PansiyonOzeti::hepsiVarIstendi, this, [this] { kalanlariVarYap(); });
    connect(ozet_, &PansiyonOzeti::kaldirIstendi, this, [this] { isaretleriKaldir(); });
    // These two take the presses made while a bulk action runs. They go through topluSirayaAl, so
    // the action waits for its turn and does not start beside the running one.
    ortak::mesgulkenBasilinca(ozet_->hepsiVarDugmesi(), [this] { topluSirayaAl([this] { return kalanlariVarYap(); }); });
    ortak::mesgulkenBasilinca(ozet_->kaldirDugmesi(), [this] { topluSirayaAl([this] { return isaretleriKaldir(); }); });
    sd->addWidget(ozet_);
    liste_ = new PansiyonListesi(s);
    connect(liste_, &PansiyonListesi::isaretIstendi, this, [this](const QString &id, const QString &durum) {
        // The list reports only an id, so the student is looked up in the day held at the time of
        // the press. An id that day does not have is ignored. isaretle takes the student by value,
        // so a load that replaces gun_ while it waits does not pull the data from under it.
        if (!gun_)
            return;
        for (const Ogrenci &o : std::as_const(gun_->ogrenciler)) {
            if (o.id == id) {
                isaretle(o, durum);
                return;
            }
        }
    });
    sd->addWidget(liste_);
    aramaBos_ = ortak::etiket(QStringLiteral("Aramaya uyan öğrenci yok."), AppTheme::yazi(14),
                              ortak::TemaRengi::ikincilYazi, s);
    aramaBos_->setObjectName(QStringLiteral("arama_bos"));
    aramaBos_->setAlignment(Qt::AlignHCenter);
    sd->addWidget(aramaBos_);
    listeBos_ = yoklama_parcalari::listeBosKutusu(QStringLiteral("Pansiyon listesi boş. Yönetici, Yönetim & Ayarlar > "
                                                                 "Öğrenci & Excel bölümünden pansiyon listesini "
                                                                 "yüklemeli."),
                                                  s);
    sd->addWidget(listeBos_);
    sd->addStretch();
    // Stays last: the header leaves the widget pointers uninitialised, and insa uses them without
    // a check.
    baslat(QStringLiteral("pansiyon"));
}

QList<YonlendirmeAdimi> PansiyonEkrani::yonlendirmeAdimlari() const
{
    // The steps hold the addresses of the screen's own targets, so the list must not be used after
    // the screen is gone.
    return {{&turHedefi_, QStringLiteral("Yoklama seçimi"),
             QStringLiteral("Önce hangi yoklamayı aldığınızı seçin (giriş, etüt, yatış…); yanındaki sayı kaç öğrencinin "
                            "işaretlendiğini gösterir.")},
            {&numaraHedefi(), QStringLiteral("Hızlı yoklama"),
             QStringLiteral("Numara ile öğrenciyi seçili yoklamada “var” işaretleyin; listeden de var / yok / izinli "
                            "seçebilirsiniz.")},
            {&izinHedefi_, QStringLiteral("İzinler"),
             QStringLiteral("Evci, rapor gibi tarih aralıklı izinleri buradan verin; izin boyunca öğrenci yoklamada "
                            "kendiliğinden izinli sayılır.")}};
}

void PansiyonEkrani::gunuAl(const Json &cevap)
{
    // If the answer cannot be read, json raises before uygula is entered, and the day shown so far
    // stays as it is.
    uygula(PansiyonGunu::json(cevap));
}

void PansiyonEkrani::uygula(PansiyonGunu gun)
{
    gunuAyarla(gun.bugun, gun.tarih);
    // The old choices are passed in along with the new day, so both are settled anew at each load.
    // This and the lines up to the move read gun, which must not be used after it.
    seciliTur_ = pansiyon_gorunumu::secilecekTur(gun, seciliTur_);
    grup_ = pansiyon_gorunumu::kalacakGrup(gun, grup_);
    ogrenciler_ = OgrenciAramasi(gun.ogrenciler);
    // One detail line for each student, at the same index as in gun.ogrenciler. listeyiKur finds
    // the line by that index, so the two must be rebuilt together.
    ayrintilar_.clear();
    ayrintilar_.reserve(gun.ogrenciler.size());
    for (const Ogrenci &o : std::as_const(gun.ogrenciler))
        ayrintilar_.append(pansiyon_gorunumu::ayrintiSatiri(o));
    gun_ = std::move(gun);
    // The new day may have been read before the service took a pending mark; without this the row
    // would fall back to its old state. Marks made on another date are skipped but stay in
    // yankilar_.
    for (const Yanki &y : std::as_const(yankilar_)) {
        if (y.tarih == gun_->tarih)
            gun_->isaretle(y.ogrenciId, y.turId, y.durum, y.izinTurId);
    }
    insa();
}

void PansiyonEkrani::yankiGoster(const QString &anahtar, Yanki yanki)
{
    // The day is changed before the echo is stored, since the insert moves yanki away. The echo is
    // stored even when its date is not the one shown, so that uygula can apply it once that date
    // is loaded. A later echo under the same key replaces the earlier one.
    if (gun_ && gun_->tarih == yanki.tarih)
        gun_->isaretle(yanki.ogrenciId, yanki.turId, yanki.durum, yanki.izinTurId);
    yankilar_.insert(anahtar, std::move(yanki));
    insa();
}

void PansiyonEkrani::turSec(const QString &turId)
{
    // Copied before the redraw, because turId may refer to the value held by the pressed chip, and
    // insa may replace the chips. No load is needed: the day holds the marks by roll call.
    seciliTur_ = turId;
    insa();
}

void PansiyonEkrani::grupSec(const PansiyonGrubu &grup)
{
    grup_ = grup;
    insa();
}

QCoro::Task<> PansiyonEkrani::izinleriAc()
{
    // The screen may be destroyed while the leave page is open, so it is reached only through the
    // guarded pointer afterwards. The day is loaded again because a leave given there can change
    // the states shown here.
    QPointer<PansiyonEkrani> ben(this);
    co_await BolumYigini::acVeBekle(this, new PansiyonIzinleriEkrani);
    if (ben)
        co_await ben->yukle();
}

QList<Ogrenci> PansiyonEkrani::listedekiler() const
{
    // The list without the group filter and the search; suzulmus() applies both.
    return gun_ ? pansiyon_gorunumu::listedekiler(*gun_) : QList<Ogrenci>();
}

QList<Ogrenci> PansiyonEkrani::suzulmus() const
{
    return gun_ ? pansiyon_gorunumu::suzulmus(ogrenciler_, grup_, aramaAlani()->text()) : QList<Ogrenci>();
}

QString PansiyonEkrani::turAdi() const
{
    // Empty when no roll call is chosen or when the day has none with the chosen id.
    if (gun_ && seciliTur_) {
        for (const PansiyonTuru &t : gun_->turler) {
            if (t.id == *seciliTur_)
                return t.ad;
        }
    }
    return {};
}

QStringList PansiyonEkrani::turCipleri() const
{
    return cipEtiketleri(turSatiri_);
}

QStringList PansiyonEkrani::grupCipleri() const
{
    return grupKaydirma_->isHidden() ? QStringList() : cipEtiketleri(grupSatiri_);
}

QString PansiyonEkrani::bosMetni() const
{
    // After a redraw at most one of the two is shown: the search text needs a day with students,
    // the other box a day without any.
    if (!aramaBos_->isHidden())
        return aramaBos_->text();
    return listeBos_->isHidden() ? QString() : listeBos_->metin();
}

// --- Building

void PansiyonEkrani::insa()
{
    if (!sayfaHazir(yazilabilir()))
        return;
    // From here on a day is present, which cipleriKur needs as it dereferences gun_ unchecked.
    if (!gun_) {
        iskelet()->hataGoster(QStringLiteral("Yüklenemedi."));
        return;
    }
    const PansiyonGunu &g = *gun_;
    izinDugmesi_->setText(pansiyon_gorunumu::izinDugmesiEtiketi(g));
    // Marking by number needs all three: a day that can be edited, a chosen roll call and at least
    // one student in the unfiltered list.
    numaraDugmesi()->setVisible(g.duzenlenebilir && seciliTur_ && !listedekiler().isEmpty());
    turYok_->setVisible(g.turler.isEmpty());
    turKaydirma_->setVisible(!g.turler.isEmpty());
    cipleriKur();
    listeyiKur();
}

void PansiyonEkrani::cipleriKur()
{
    // These chips are worked out from the unfiltered list, so choosing a group does not change
    // them. The value type is spelled out because it cannot be deduced from a lambda passed as a
    // std::function.
    cipleriKoy<QString>(turSatiri_, konanTurlar_, pansiyon_gorunumu::turCipleri(*gun_, listedekiler(), seciliTur_),
                        QColor::fromRgba(AppTheme::vurgu), [this](const QString &id) { turSec(id); });
    const auto gruplar = pansiyon_gorunumu::grupCipleri(*gun_, grup_);
    grupKaydirma_->setVisible(!gruplar.isEmpty());
    cipleriKoy<PansiyonGrubu>(grupSatiri_, konanGruplar_, gruplar, QColor::fromRgba(0xFF3D7A9E),
                              [this](const PansiyonGrubu &grup) { grupSec(grup); });
}

void PansiyonEkrani::listeyiKur()
{
    // Last in every redraw and on each search: the page takes the list's
    // height (a thousand rows) at once.
    const auto yerlesir = qScopeGuard([this] { sayfayiYerlestir(sayfa()); });
    // A keystroke in the search comes straight here, perhaps before any day was loaded. The guard
    // above still lays the page out on this return.
    if (!gun_)
        return;
    const PansiyonGunu &g = *gun_;
    const QList<Ogrenci> gosterilen = suzulmus();
    // Without a chosen roll call there is nothing to count: the card is hidden and the rows stay
    // empty.
    ozet_->setVisible(seciliTur_.has_value());
    if (seciliTur_) {
        ozet_->guncelle(turAdi(), gosterilen.size(), suzgecMetni(), g.sayilar(*seciliTur_, gosterilen),
                        pansiyon_gorunumu::izinTuruOzeti(g.izinTuruSayilari(*seciliTur_, gosterilen)), g.duzenlenebilir,
                        toplu());
    }
    QList<PansiyonSatiri> satirlar;
    if (seciliTur_) {
        // The detail lines were worked out once per load, in the day's order.
        satirlar.reserve(gosterilen.size());
        // Walks the day alongside the shown students: for a day A, B, C, D with B and D shown, j
        // stops at 1 and then at 3. The whole list thus costs one pass, not a search for each row.
        // It relies on suzulmus() keeping the day's order; otherwise j runs to the end and the
        // remaining rows work their detail line out again, which is slower but gives the same
        // text.
        qsizetype j = 0;
        for (const Ogrenci &o : gosterilen) {
            while (j < g.ogrenciler.size() && g.ogrenciler[j].id != o.id)
                ++j;
            const std::optional<QString> durum = g.durum(o.id, *seciliTur_);
            // A student without a mark compares unequal to all three. Such a student, or one with
            // a state outside these three, gets an empty text in the row, and durum is
            // dereferenced only when it holds a value.
            const bool bilinen = durum == QLatin1String("var") || durum == QLatin1String("yok")
                                 || durum == QLatin1String("izinli");
            satirlar.append({o.id, o.tamAd(), j < ayrintilar_.size() ? ayrintilar_[j] : pansiyon_gorunumu::ayrintiSatiri(o),
                             pansiyon_gorunumu::kurumCipi(o), pansiyon_gorunumu::izinSatiri(g, o.id, *seciliTur_),
                             pansiyon_gorunumu::izniSatiri(g, o.id, *seciliTur_), bilinen ? *durum : QString()});
        }
    }
    liste_->setSatirlar(std::move(satirlar), !g.duzenlenebilir, pansiyon_gorunumu::elleIzinSatirlari(g));
    // Of the list and the two notices at most one shows. With 40 students and 12 matches it is the
    // list, provided a roll call is chosen; with 40 and no match, the search notice; with no
    // students at all, the empty-list box.
    liste_->setVisible(!g.ogrenciler.isEmpty() && !gosterilen.isEmpty() && seciliTur_);
    // Also shown when the group filter alone leaves nobody, since gosterilen has passed through
    // both filters.
    aramaBos_->setVisible(!g.ogrenciler.isEmpty() && gosterilen.isEmpty());
    listeBos_->setVisible(g.ogrenciler.isEmpty());
}
