/*
 * Lets the user edit the base data of one timetable document in sections: the bells have a page of
 * their own, the other sections share one list page. sec() switches between them: it clears the
 * search, lets bolumuKur() set the buttons and the hint, and yenile() fill the page. A click in a
 * row arrives in eylem(), which picks the operation by the current section. After a change,
 * degisti() first renews the view and then tells the owner. The document comes in by reference and
 * belongs to the caller.
 */
#include "ekranlar/ders_programi/ders_verileri.h"

#include "bilesenler/cip_akisi.h"
#include "bilesenler/cizelge_ogeleri.h"
#include "bilesenler/ikonlar.h"
#include "bilesenler/kutular.h"
#include "bilesenler/ortak.h"
#include "ekranlar/ders_programi/veri_listesi.h"
#include "ekranlar/ders_programi/zil_saatleri_sayfasi.h"
#include "theme/app_theme.h"

#include <QComboBox>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QScrollBar>
#include <QStackedWidget>
#include <QVBoxLayout>

#include <variant>

namespace {

// The texts are UTF-8 literals, so they must be read with QString::fromUtf8; read as Latin-1, the
// Turkish letters would come out wrong.
struct BolumBilgisi
{
    const char *etiket;
    // The program's own icon where it has one of the meaning, else the timetable screens'.
    std::variant<Ikon, CizelgeIkonu> ikon;
    const char *ipucu;
};

// The section's number is the index into the table, so the entries must stand in the order of
// VeriBolumu. A section added to the enum but not here would shift the labels or read past the
// end.
const BolumBilgisi &bilgi(VeriBolumu b)
{
    static const BolumBilgisi bolumler[] = {
        {"Zil saatleri", Ikon::saat, ""},
        {"Dersler", CizelgeIkonu::kitap,
         "Ders ve görev adları (koordinatörlük, atölye şefliği gibi görevler de buraya girilir). Kısa ad çizelgedeki kartta "
         "görünür."},
        {"Şubeler", CizelgeIkonu::topluluk,
         "Şube adına göre çizelgede satır açılır. Dal grupları (meslek dalları, gruplar) ve şubenin okulda olmadığı saatler "
         "buradan girilir."},
        {"Öğretmenler", Ikon::kisi,
         "Kavrola hesabına bağlanan öğretmen ileride programını telefonda görecek. Uygun olmadığı gün ve saatleri takvim "
         "düğmesiyle girin."},
        {"Derslikler", CizelgeIkonu::oda,
         "Bir derslikte, atölyede ya da laboratuvarda aynı anda tek şube ders görür; öğretmen sayısı sınırsız. Ders atamasında "
         "derslik seçilmezse derslik gerekmez."},
        {"Ders atamaları", CizelgeIkonu::liste,
         "Hangi şubeye (ya da gruba) hangi dersi kimin, haftada kaç saat ve hangi kartlara bölerek vereceği. Dağılım tek parça "
         "yazılır: \"221\" = 2+2+1 saat, \"8\" = 8 saatlik atölye bloğu. Şube seçilmeyen atama sınıfsız görevdir "
         "(koordinatörlük, şeflik)."},
    };
    return bolumler[int(b)];
}

} // namespace

// VeriIslemleri gets a lambda that calls degisti() and not the owner's hook itself, so the view is
// renewed before the owner hears of a change. The closing sec() needs all the widgets built above
// it.
DersVerileri::DersVerileri(ProgramBelgesi &belge, QList<Hesap> hesaplar, QStringList siniflar,
                           std::function<void()> degistiKancasi, ZilKaynagi zilKaynagi, QWidget *ebeveyn)
    : QWidget(ebeveyn), VeriIslemleri(belge, std::move(hesaplar), std::move(siniflar), this, [this] { degisti(); }),
      degistiKancasi_(std::move(degistiKancasi)), zilKaynagi_(std::move(zilKaynagi))
{
    setObjectName(QStringLiteral("ders_verileri"));
    auto *kok = new QHBoxLayout(this);
    kok->setContentsMargins(0, 0, 0, 0);
    kok->setSpacing(0);

    // The six sections.
    bolumler_ = new QListWidget(this);
    bolumler_->setObjectName(QStringLiteral("bolumler"));
    bolumler_->setFixedWidth(200);
    bolumler_->setFrameShape(QFrame::NoFrame);
    bolumler_->setIconSize(QSize(20, 20));
    bolumler_->setSpacing(1);
    // Rows are added in the enum's order from zero, so a row's number is its VeriBolumu. The
    // selection handler and sec() cast between the two and rely on this.
    for (int i = 0; i <= int(VeriBolumu::atamalar); ++i) {
        const BolumBilgisi &b = bilgi(VeriBolumu(i));
        // The entry holds one of two icon enums, each with a drawing function of its own.
        const QIcon simge = ortak::temaIkonu(std::holds_alternative<Ikon>(b.ikon)
                                                 ? ortak::cizici(std::get<Ikon>(b.ikon))
                                                 : cizelge_ogeleri::cizici(std::get<CizelgeIkonu>(b.ikon)),
                                             ortak::TemaRengi::vurguYazi);
        auto *oge = new QListWidgetItem(simge, QString::fromUtf8(b.etiket), bolumler_);
        oge->setFont(AppTheme::yazi(13.5, 700));
        oge->setSizeHint(QSize(190, 40));
    }
    kok->addWidget(bolumler_);
    QFrame *ayrac = ortak::ayrac(this, Qt::Vertical);
    ayrac->setFixedWidth(1);
    kok->addWidget(ayrac);

    sayfalar_ = new QStackedWidget(this);
    // Page 0 starts as an empty holder; yenile() puts the bells' editor into it when that section
    // is shown. Page 1 is the list page.
    zilYeri_ = new QWidget(sayfalar_);
    auto *zd = new QVBoxLayout(zilYeri_);
    zd->setContentsMargins(0, 0, 0, 0);
    sayfalar_->addWidget(zilYeri_);

    // The list page: header, search, the section's own line and the rows.
    auto *sayfa = new QWidget(sayfalar_);
    auto *d = new QVBoxLayout(sayfa);
    d->setContentsMargins(24, 16, 16, 8);
    d->setSpacing(8);
    auto *ust = new QHBoxLayout;
    baslik_ = ortak::etiket(QString(), AppTheme::yazi(18, 700), ortak::TemaRengi::yazi, sayfa);
    baslik_->setObjectName(QStringLiteral("baslik"));
    ust->addWidget(baslik_, 1);
    // The buttons have a layout of their own, so bolumuKur() can empty it while the title beside
    // it stays.
    eylemler_ = new QHBoxLayout;
    eylemler_->setSpacing(8);
    ust->addLayout(eylemler_);
    d->addLayout(ust);
    ipucu_ = ortak::etiket(QString(), AppTheme::yazi(13), ortak::TemaRengi::ikincilYazi, sayfa);
    ipucu_->setObjectName(QStringLiteral("ipucu"));
    ipucu_->setWordWrap(true);
    d->addWidget(ipucu_);
    aramaAlani_ = new QLineEdit(sayfa);
    aramaAlani_->setObjectName(QStringLiteral("ara"));
    aramaAlani_->setPlaceholderText(QStringLiteral("Ara"));
    aramaAlani_->setAccessibleName(QStringLiteral("Ara"));
    aramaAlani_->setFixedWidth(320);
    aramaAlani_->setMaxLength(80);
    aramaAlani_->setClearButtonEnabled(true);
    aramaAlani_->addAction(ortak::temaIkonu(cizelge_ogeleri::cizici(CizelgeIkonu::ara), ortak::TemaRengi::ikincilYazi),
                           QLineEdit::LeadingPosition);
    connect(aramaAlani_, &QLineEdit::textChanged, this, &DersVerileri::aramaDegisti);
    d->addWidget(aramaAlani_);

    suzgecSatiri_ = new QWidget(sayfa);
    auto *sd = new QHBoxLayout(suzgecSatiri_);
    sd->setContentsMargins(0, 0, 0, 0);
    sd->setSpacing(8);
    sd->addWidget(ortak::etiket(QStringLiteral("Şube: "), AppTheme::yazi(13.5, 600), ortak::TemaRengi::yazi, suzgecSatiri_));
    suzgec_ = new QComboBox(suzgecSatiri_);
    suzgec_->setObjectName(QStringLiteral("sube_suzgeci"));
    suzgec_->setMinimumWidth(200);
    suzgec_->setAccessibleName(QStringLiteral("Şube"));
    // activated comes only from the user's choice, so suzgeciKur() can set the index without
    // leading back here. The first entry carries no data, which makes its variant invalid and
    // clears the filter.
    connect(suzgec_, &QComboBox::activated, this, [this](int i) {
        const QVariant v = suzgec_->itemData(i);
        subeSuzgeciSec(v.isValid() ? std::optional<QString>(v.toString()) : std::nullopt);
    });
    sd->addWidget(suzgec_);
    suzgecOzeti_ = ortak::etiket(QString(), AppTheme::yazi(13), ortak::TemaRengi::ikincilYazi, suzgecSatiri_);
    suzgecOzeti_->setObjectName(QStringLiteral("suzgec_ozeti"));
    sd->addWidget(suzgecOzeti_);
    sd->addStretch();
    d->addWidget(suzgecSatiri_);

    binalar_ = new CipAkisi(CipAkisi::Tur::silme, 0, CizelgeIkonu::bina, sayfa);
    binalar_->setObjectName(QStringLiteral("binalar"));
    // binalariKur() gives each chip its building's id, and that id is what arrives here.
    connect(binalar_, &CipAkisi::tiklandi, this, [this](const QString &id) { binaSil(id); });
    d->addWidget(binalar_);

    liste_ = new VeriListesi(sayfa);
    connect(liste_, &VeriListesi::eylem, this, &DersVerileri::eylem);
    d->addWidget(liste_, 1);
    sayfalar_->addWidget(sayfa);
    kok->addWidget(sayfalar_, 1);

    // Row -1 means that nothing is selected and is ignored. The comparison keeps the current
    // section from being set up a second time.
    connect(bolumler_, &QListWidget::currentRowChanged, this, [this](int satir) {
        if (satir >= 0 && VeriBolumu(satir) != secili_)
            sec(VeriBolumu(satir));
    });
    sec(VeriBolumu::atamalar);
}

// Choosing the current section again is allowed and sets it up anew. The search text does not
// carry over to another section, but the filter in subeSuzgeci_ does and applies again when the
// assignments are next shown.
void DersVerileri::sec(VeriBolumu bolum)
{
    secili_ = bolum;
    arama_.clear();
    {
        // Unblocked, clearing the field would run aramaDegisti() on the previous section's rows,
        // with secili_ already naming the new one.
        const QSignalBlocker engel(aramaAlani_);
        aramaAlani_->clear();
    }
    {
        const QSignalBlocker engel(bolumler_);
        bolumler_->setCurrentRow(int(bolum));
    }
    // Any switch drops the bells' page together with times typed in it but not yet in the
    // document. If the bells are chosen again, yenile() builds the page from the document.
    if (zil_) {
        zil_->hide();
        zil_->deleteLater();
    }
    zil_ = nullptr;
    bolumuKur();
    yenile();
}

// Sets up what depends on the section alone. The rows and the title come afterwards from yenile().
void DersVerileri::bolumuKur()
{
    // The buttons go once the event is over; their names go now.
    for (QPushButton *d : ortak::duzendekiler<QPushButton>(eylemler_))
        d->setObjectName(QString());
    ortak::duzeniBosalt(eylemler_);
    const bool liste = secili_ != VeriBolumu::zil;
    sayfalar_->setCurrentIndex(liste ? 1 : 0);
    ipucu_->setText(QString::fromUtf8(bilgi(secili_).ipucu));
    suzgecSatiri_->setVisible(secili_ == VeriBolumu::atamalar);
    // The buildings start hidden in each section; only binalariKur() shows them, and only when
    // there are any.
    binalar_->setVisible(false);
    switch (secili_) {
    case VeriBolumu::zil:
        break;
    case VeriBolumu::dersler:
        eylemDugmesi(QStringLiteral("ders_ekle"), QStringLiteral("Ders ekle"), true, CizelgeIkonu::ekle,
                     [this] { dersDuzenle(std::nullopt); });
        break;
    case VeriBolumu::subeler:
        // Without classes from the student list there is nothing to add in bulk, so the button is
        // left out. The teachers' section does the same when there are no accounts.
        if (!siniflar_.isEmpty())
            eylemDugmesi(QStringLiteral("siniflardan_ekle"), QStringLiteral("Öğrenci listesinden ekle"), false,
                         CizelgeIkonu::indir, [this] { siniflardanEkle(); });
        eylemDugmesi(QStringLiteral("sube_ekle"), QStringLiteral("Şube ekle"), true, CizelgeIkonu::ekle,
                     [this] { subeDuzenle(std::nullopt); });
        break;
    case VeriBolumu::ogretmenler:
        if (!hesaplar_.isEmpty())
            eylemDugmesi(QStringLiteral("hesaplardan_ekle"), QStringLiteral("Hesaplardan ekle"), false, CizelgeIkonu::indir,
                         [this] { hesaplardanEkle(); });
        eylemDugmesi(QStringLiteral("ogretmen_ekle"), QStringLiteral("Öğretmen ekle"), true, CizelgeIkonu::ekle,
                     [this] { ogretmenDuzenle(std::nullopt); });
        break;
    case VeriBolumu::derslikler:
        eylemDugmesi(QStringLiteral("bina_ekle"), QStringLiteral("Bina ekle"), false, CizelgeIkonu::bina,
                     [this] { binaEkle(); });
        eylemDugmesi(QStringLiteral("derslik_ekle"), QStringLiteral("Derslik ekle"), true, CizelgeIkonu::ekle,
                     [this] { derslikDuzenle(std::nullopt); });
        break;
    case VeriBolumu::atamalar:
        eylemDugmesi(QStringLiteral("atama_ekle"), QStringLiteral("Ders ataması ekle"), true, CizelgeIkonu::ekle,
                     [this] { atamaDuzenle(std::nullopt); });
        break;
    }
}

// The object name given here is the one dugme() finds the button by. dolu chooses the filled main
// style over the outlined one.
QPushButton *DersVerileri::eylemDugmesi(const QString &ad, const QString &metin, bool dolu, CizelgeIkonu ikon,
                                        std::function<void()> islem)
{
    QPushButton *d = cizelge_ogeleri::dugme(
        metin, dolu ? DugmeRolu::birincil : DugmeRolu::cerceveli, ikon, this);
    d->setObjectName(ad);
    connect(d, &QPushButton::clicked, this, std::move(islem));
    eylemler_->addWidget(d);
    return d;
}

// Runs on a change of section and after each edit. The bells' page is kept only when it exists and
// the document's first bell set has the same id; another set, or none, leads to a new page. The
// other sections read their rows again.
void DersVerileri::yenile()
{
    if (secili_ == VeriBolumu::zil) {
        // The same bell set keeps its page: typed times stay, untouched ones
        // follow the document.
        const ZilTakimi *ilk = belge_.okul.zil.ilk();
        if (zil_ && ilk && zil_->zilId() == ilk->id) {
            zil_->belgedenOku();
            return;
        }
        if (zil_) {
            zil_->hide();
            zil_->deleteLater();
        }
        // A change made in the page comes back through degisti() into yenile(). With the bell
        // set's id unchanged it ends in the branch above, so the page is not replaced while its
        // own callback is still running.
        zil_ = new ZilSaatleri(belge_, [this] { degisti(); }, zilKaynagi_, zilYeri_);
        zilYeri_->layout()->addWidget(zil_);
        return;
    }
    satirlariYenile();
}

// The order matters. suzgeciKur() goes first because it may reset subeSuzgeci_, which the new rows
// are built with. The summary comes last because it reads the rows from the model.
void DersVerileri::satirlariYenile()
{
    if (secili_ == VeriBolumu::atamalar)
        suzgeciKur();
    // The rows are read again; the place in the list stays.
    const int kaydirma = liste_->verticalScrollBar()->value();
    auto satirlar = std::make_shared<VeriSatirlari>(belge_, hesaplar_, secili_, subeSuzgeci_);
    // The rows were just built from the document, so the current search has to be applied to them
    // again.
    satirlar->suz(arama_);
    // The title is taken before the rows are moved into the model; after the move, satirlar is
    // null.
    baslik_->setText(satirlar->baslik());
    liste_->veriModeli()->ayarla(std::move(satirlar));
    // Laid out now, not later: the scroll bar's range is the new rows' before
    // the place is put back, which a later layout would not clamp to the top.
    liste_->doItemsLayout();
    liste_->verticalScrollBar()->setValue(kaydirma);
    if (secili_ == VeriBolumu::atamalar)
        suzgecOzetiniYaz();
    if (secili_ == VeriBolumu::derslikler)
        binalariKur();
}

// The box is filled again only when the sections or their names have changed; otherwise just the
// selected entry is set.
void DersVerileri::suzgeciKur()
{
    // A filtered section that is gone shows everything again.
    if (subeSuzgeci_ && !subeSuzgeci_->isEmpty() && !okul().subeler.contains(*subeSuzgeci_))
        subeSuzgeci_.reset();
    // One text per section, its id and name joined by a control character. Renaming "9A" to "9B"
    // changes the text as much as adding or removing a section does, so the box follows in each of
    // these cases.
    QStringList imza;
    for (const auto &[id, s] : okul().subeler)
        imza.append(id + QLatin1Char('\x1f') + s.ad);
    // The count matters for a document without sections: both lists are empty and equal on the
    // first call, yet the two fixed entries still have to be added.
    if (imza != suzgecSubeleri_ || suzgec_->count() == 0) {
        suzgecSubeleri_ = imza;
        const QSignalBlocker engel(suzgec_);
        suzgec_->clear();
        suzgec_->addItem(QStringLiteral("Tümü"));
        suzgec_->addItem(QStringLiteral("Sınıfsız görevler"), QString(QLatin1String("")));
        for (const auto &[id, s] : okul().subeler)
            suzgec_->addItem(s.ad, id);
    }
    const QSignalBlocker engel(suzgec_);
    // The sections start at index 2, so the third one is at 4. An unset filter is 0, and one for
    // which isEmpty() holds is 1. findData() gives -1 for an unknown id, which max() turns into 0,
    // the entry that shows everything.
    suzgec_->setCurrentIndex(!subeSuzgeci_ ? 0 : subeSuzgeci_->isEmpty() ? 1 : std::max(0, suzgec_->findData(*subeSuzgeci_)));
}

// In another section the filter is only remembered, and it takes effect when the assignments are
// opened.
void DersVerileri::subeSuzgeciSec(const std::optional<QString> &suzgec)
{
    subeSuzgeci_ = suzgec;
    if (secili_ == VeriBolumu::atamalar)
        satirlariYenile();
}

// The numbers come from the rows the model holds now, not from the document, so this has to run
// after each search and each new set of rows. Before the first set there are no rows, and the text
// stays as it is.
void DersVerileri::suzgecOzetiniYaz()
{
    const VeriSatirlari *s = liste_->veriModeli()->satirlar();
    if (!s)
        return;
    suzgecOzeti_->setText(QString::number(s->size()) + QStringLiteral(" atama, ") + QString::number(s->saatToplami())
                          + QStringLiteral(" saat"));
}

// Rooms are counted by building first, and a room without a building is left out. value() gives 0
// for an id that was not counted, so a building without rooms still gets its chip, such as "A Blok
// (0)".
void DersVerileri::binalariKur()
{
    CipAkisi::Satir satir;
    QHash<QString, qsizetype> sayilar;
    for (const auto &[id, d] : okul().derslikler)
        if (d.bina)
            ++sayilar[*d.bina];
    for (const auto &[id, b] : okul().binalar)
        satir.cipler.append(CipAkisi::Cip{id, b.ad + QStringLiteral(" (") + QString::number(sayilar.value(id)) + QLatin1Char(')')});
    // Without buildings an empty list is passed, not one row that has no chips.
    binalar_->ayarla(satir.cipler.isEmpty() ? QList<CipAkisi::Satir>{} : QList<CipAkisi::Satir>{satir});
    binalar_->setVisible(!satir.cipler.isEmpty());
}

// The typed text is turned into a key by adAnahtari, and satirlariYenile() uses the same key
// later. The list goes back to the top here because other rows are on show, whereas a reread keeps
// its place.
void DersVerileri::aramaDegisti(const QString &metin)
{
    arama_ = ders_programi_modeli::adAnahtari(metin);
    // The same rows filtered again: nothing is read from the document.
    liste_->veriModeli()->suz(arama_);
    liste_->verticalScrollBar()->setValue(0);
    if (secili_ == VeriBolumu::atamalar)
        suzgecOzetiniYaz();
}

// The view is renewed first, so the owner's hook finds it in step with the document. The hook may
// be empty.
void DersVerileri::degisti()
{
    yenile();
    if (degistiKancasi_)
        degistiKancasi_();
}

// An id alone does not tell what kind of record it belongs to, so secili_ decides which operation
// gets it. An action that a section has no branch for does nothing, and the bells have no rows to
// send one.
void DersVerileri::eylem(const QString &id, SatirEylemi e)
{
    switch (secili_) {
    case VeriBolumu::zil:
        break;
    case VeriBolumu::dersler:
        if (e == SatirEylemi::duzenle)
            dersDuzenle(id);
        else if (e == SatirEylemi::sil)
            dersSil(id);
        break;
    case VeriBolumu::subeler:
        if (e == SatirEylemi::duzenle)
            subeDuzenle(id);
        else if (e == SatirEylemi::gunler)
            subeGunleri(id);
        else if (e == SatirEylemi::gruplar)
            subeGruplari(id);
        else if (e == SatirEylemi::sil)
            subeSil(id);
        break;
    case VeriBolumu::ogretmenler:
        if (e == SatirEylemi::duzenle)
            ogretmenDuzenle(id);
        else if (e == SatirEylemi::uygunluk)
            ogretmenUygunlugu(id);
        else if (e == SatirEylemi::sil)
            ogretmenSil(id);
        break;
    case VeriBolumu::derslikler:
        if (e == SatirEylemi::duzenle)
            derslikDuzenle(id);
        else if (e == SatirEylemi::sil)
            derslikSil(id);
        break;
    case VeriBolumu::atamalar:
        if (e == SatirEylemi::duzenle)
            atamaDuzenle(id);
        else if (e == SatirEylemi::sil)
            atamaSil(id);
        break;
    }
}

// The label belongs to the list page and still holds an earlier section's title while the bells
// are shown, so their title is given here directly.
QString DersVerileri::baslikMetni() const
{
    return secili_ == VeriBolumu::zil ? QStringLiteral("Zil saatleri") : baslik_->text();
}

QString DersVerileri::ipucuMetni() const
{
    return ipucu_->text();
}

// Null when the current section has no such button, for example "hesaplardan_ekle" when there are
// no accounts.
QPushButton *DersVerileri::dugme(const QString &ad) const
{
    return findChild<QPushButton *>(ad);
}

// Null outside the bells' section, because sec() clears it on each switch and only yenile() builds
// it.
ZilSaatleri *DersVerileri::zilSaatleri() const
{
    return zil_;
}

QString DersVerileri::suzgecOzeti() const
{
    return suzgecOzeti_->text();
}
