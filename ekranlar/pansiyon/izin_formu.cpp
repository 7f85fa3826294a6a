/*
 * Builds and runs the form that grants leave to boarding students: kind of leave, departure,
 * optional return, a note and a searchable tick list of students. User choices other than the note
 * and the search text go into durum_, and insa() then redraws the dependent widgets from that
 * state, so handlers change durum_ first and call insa() afterwards. The day picker and the save
 * are coroutines that can outlive the form, so they hold a QPointer to it and test it after each
 * wait. Saving checks the state, posts it as JSON, and on success sets the result flag and closes
 * the page; on failure the form stays open with its input.
 */
#include "ekranlar/pansiyon/izin_formu.h"

#include "bilesenler/cipler.h"
#include "bilesenler/dugmeler.h"
#include "bilesenler/ekran_iskeleti.h"
#include "bilesenler/ikonlar.h"
#include "bilesenler/kartlar.h"
#include "bilesenler/kisalan_liste.h"
#include "bilesenler/kutular.h"
#include "bilesenler/ortak.h"
#include "bilesenler/tarih_secici.h"
#include "bilesenler/yoklama_ikonlari.h"
#include "cekirdek/ortak/oturum.h"
#include "bilesenler/bolum_yigini.h"
#include "theme/app_theme.h"

#include <QCheckBox>
#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QResizeEvent>
#include <QSet>
#include <QVBoxLayout>

namespace {

using Json = nlohmann::ordered_json;

// Serves both as the input limit of the note field and as the total shown in its counter, so the
// two cannot drift apart.
constexpr int notUzunlugu = 200;

// Fills a box with the names and keeps each id as item data, which the change handlers read back.
// findData gives -1 for an unknown `secili`, and max(0, -1) = 0 then picks the first entry.
// Callers connect currentIndexChanged only after this returns, because adding the first item
// already changes the index.
QComboBox *turKutusu(const QList<IzinSecenegi> &turler, const QString &secili, QWidget *ebeveyn)
{
    auto *k = new QComboBox(ebeveyn);
    for (const IzinSecenegi &t : turler)
        k->addItem(t.ad, t.id);
    k->setCurrentIndex(std::max(0, k->findData(secili)));
    return k;
}

// A row's text is shortened to the list's width, so how high a row is
// depends on that width. The list lays its rows out again whenever its
// width changes: rows placed while it was narrower (before it was shown at
// its size) would lie over each other.
class IzinOgrenciListesi : public QListWidget
{
public:
    using QListWidget::QListWidget;

protected:
    void resizeEvent(QResizeEvent *olay) override
    {
        // The base class handles the new size before the rows are laid out again. A change of
        // height alone leaves row heights as they are, so it skips the extra layout.
        QListWidget::resizeEvent(olay);
        if (olay->size().width() != olay->oldSize().width())
            doItemsLayout();
    }
};

// A button styled like an input field, used for both days. It is created without text; insa()
// writes the chosen day on it.
QPushButton *gunAlani(QWidget *ebeveyn)
{
    auto *d = new QPushButton(ebeveyn);
    d->setStyleSheet(QStringLiteral("QPushButton { text-align: left; padding: 8px 10px; }"));
    ortak::rolVer(d, DugmeRolu::cerceveli);
    ortak::ikonVer(d, Ikon::takvim);
    d->setMinimumHeight(40);
    return d;
}

} // namespace

IzinFormu::IzinFormu(const QDate &bugun, QList<Ogrenci> ogrenciler, const QList<IzinSecenegi> &izinTurleri,
                     const QList<IzinSecenegi> &turler, Oturum &oturum, QWidget *ebeveyn)
    : QWidget(ebeveyn)
    , oturum_(oturum)
    , ogrenciler_(std::move(ogrenciler))
    , izinTurleri_(izinTurleri)
    , durum_(IzinFormuDurumu::ilk(bugun, izinTurleri, turler))
{
    setObjectName(QStringLiteral("izin_formu"));
    auto *iskelet = new EkranIskeleti(QStringLiteral("İzin ver"), QString(), 640, {}, this);
    iskelet->geriEkle([this] { kapat(); });
    iskelet->okuluYaz();
    iskelet->sayfaGoster();
    auto *dis = new QVBoxLayout(this);
    dis->setContentsMargins(0, 0, 0, 0);
    dis->addWidget(iskelet);
    QWidget *sayfa = iskelet->sayfa();
    QVBoxLayout *govde = iskelet->sayfaDuzeni();

    govde->addWidget(new SectionLabel(QStringLiteral("İzin türü"), std::nullopt, nullptr, sayfa));
    auto *cipler = new QWidget(sayfa);
    turCipleri_ = new QHBoxLayout(cipler);
    turCipleri_->setContentsMargins(0, 0, 0, 0);
    turCipleri_->setSpacing(8);
    govde->addWidget(cipler);

    auto *bas = new Kart(sayfa, 16, 16);
    bas->duzen()->setSpacing(8);
    bas->duzen()->addWidget(ortak::etiket(QStringLiteral("Ayrılış"), AppTheme::yazi(15, 800), ortak::TemaRengi::yazi, bas));
    bas->duzen()->addWidget(ortak::etiket(QStringLiteral("Gün"), AppTheme::yazi(12, 600), ortak::TemaRengi::ikincilYazi, bas));
    basGun_ = gunAlani(bas);
    basGun_->setObjectName(QStringLiteral("bas_gun"));
    // The task returned by tarihSec() is dropped on purpose: a QCoro task starts at once and runs
    // on without being awaited.
    connect(basGun_, &QPushButton::clicked, this, [this] { tarihSec(false); });
    bas->duzen()->addWidget(basGun_);
    bas->duzen()->addWidget(ortak::etiket(QStringLiteral("İzinli sayılacağı ilk yoklama"), AppTheme::yazi(12, 600),
                                          ortak::TemaRengi::ikincilYazi, bas));
    basTur_ = turKutusu(durum_.turler, durum_.basTur, bas);
    basTur_->setObjectName(QStringLiteral("bas_tur"));
    // The state keeps the id, not the index or the shown name. insa() must follow, since the
    // return warning is worked out from the state.
    connect(basTur_, &QComboBox::currentIndexChanged, this, [this] {
        durum_.basTur = basTur_->currentData().toString();
        insa();
    });
    bas->duzen()->addWidget(basTur_);
    govde->addWidget(bas);

    donusBelli_ = new QCheckBox(QStringLiteral("Dönüş günü belli"), sayfa);
    donusBelli_->setObjectName(QStringLiteral("donus_belli"));
    // Ticked before the signal is connected. Otherwise donusBelliAyarla() would call insa() while
    // the widgets created further down do not exist yet.
    donusBelli_->setChecked(true);
    donusBelli_->setFont(AppTheme::yazi(14, 700));
    connect(donusBelli_, &QCheckBox::toggled, this, &IzinFormu::donusBelliAyarla);
    govde->addWidget(donusBelli_);
    donusAciklamasi_ = ortak::etiket(QString(), AppTheme::yazi(12), ortak::TemaRengi::ikincilYazi, sayfa);
    donusAciklamasi_->setObjectName(QStringLiteral("donus_aciklamasi"));
    govde->addWidget(donusAciklamasi_);

    auto *donus = new Kart(sayfa, 16, 16);
    donus->duzen()->setSpacing(8);
    donus->duzen()->addWidget(ortak::etiket(QStringLiteral("Dönüş"), AppTheme::yazi(15, 800), ortak::TemaRengi::yazi, donus));
    donus->duzen()->addWidget(
        ortak::etiket(QStringLiteral("Gün"), AppTheme::yazi(12, 600), ortak::TemaRengi::ikincilYazi, donus));
    donusGun_ = gunAlani(donus);
    donusGun_->setObjectName(QStringLiteral("donus_gun"));
    connect(donusGun_, &QPushButton::clicked, this, [this] { tarihSec(true); });
    donus->duzen()->addWidget(donusGun_);
    donus->duzen()->addWidget(ortak::etiket(QStringLiteral("Pansiyonda olacağı ilk yoklama"), AppTheme::yazi(12, 600),
                                            ortak::TemaRengi::ikincilYazi, donus));
    donusTur_ = turKutusu(durum_.turler, durum_.donusTur, donus);
    donusTur_->setObjectName(QStringLiteral("donus_tur"));
    connect(donusTur_, &QComboBox::currentIndexChanged, this, [this] {
        durum_.donusTur = donusTur_->currentData().toString();
        insa();
    });
    donus->duzen()->addWidget(donusTur_);
    donusKarti_ = donus;
    govde->addWidget(donus);
    donusUyarisi_ = new BilgiKutusu(QStringLiteral("Dönüş, ayrılıştan sonra olmalı."), QColor::fromRgba(AppTheme::kirmizi),
                                    Ikon::hata, sayfa);
    donusUyarisi_->setObjectName(QStringLiteral("donus_uyarisi"));
    govde->addWidget(donusUyarisi_);

    not_ = new QLineEdit(sayfa);
    not_->setObjectName(QStringLiteral("not"));
    not_->setPlaceholderText(QStringLiteral("Ör. velisi aldı, doktor raporu 2 gün"));
    not_->setMaxLength(notUzunlugu);
    not_->setAccessibleName(QStringLiteral("Açıklama (isteğe bağlı)"));
    govde->addWidget(ortak::etiket(QStringLiteral("Açıklama (isteğe bağlı)"), AppTheme::yazi(12, 600),
                              ortak::TemaRengi::ikincilYazi, sayfa));
    govde->addWidget(not_);
    notSayaci_ = ortak::etiket(QString(), AppTheme::yazi(11), ortak::TemaRengi::ikincilYazi, sayfa);
    notSayaci_->setAlignment(Qt::AlignRight);
    // Shows for example "12/200". size() counts UTF-16 units, so an emoji outside the basic plane
    // adds 2.
    connect(not_, &QLineEdit::textChanged, this, [this] {
        notSayaci_->setText(QString::number(not_->text().size()) + QLatin1Char('/') + QString::number(notUzunlugu));
    });
    // textChanged has not fired for the empty field, so the first counter text is set by hand.
    notSayaci_->setText(QStringLiteral("0/") + QString::number(notUzunlugu));
    govde->addWidget(notSayaci_);

    secimBasligi_ = new SectionLabel(QString(), std::nullopt, nullptr, sayfa);
    govde->addWidget(secimBasligi_);
    arama_ = new QLineEdit(sayfa);
    arama_->setObjectName(QStringLiteral("arama"));
    arama_->setPlaceholderText(QStringLiteral("Ad, numara ya da oda ile ara"));
    arama_->setClearButtonEnabled(true);
    arama_->addAction(ortak::temaIkonu(Ikon::ara, ortak::TemaRengi::ikincilYazi),
                      QLineEdit::LeadingPosition);
    connect(arama_, &QLineEdit::textChanged, this, &IzinFormu::listeyiSuz);
    govde->addWidget(arama_);
    listeBos_ = new BilgiKutusu(QStringLiteral("Pansiyon listesi boş."), QColor::fromRgba(AppTheme::kehribar), Ikon::bilgi,
                                sayfa);
    listeBos_->setObjectName(QStringLiteral("liste_bos"));
    // Decided once from the full student list. A search without hits does not bring this box up,
    // because listeyiSuz() only hides rows.
    listeBos_->setVisible(ogrenciler_.isEmpty());
    govde->addWidget(listeBos_);
    // One item per student rather than a check box widget each.
    liste_ = new IzinOgrenciListesi(sayfa);
    liste_->setObjectName(QStringLiteral("ogrenciler"));
    liste_->setMinimumHeight(280);
    kisalan_liste::sigdir(liste_);
    for (const Ogrenci &o : std::as_const(ogrenciler_)) {
        // The name is trimmed again after joining, so an empty first name leaves no leading space:
        // "" and "Kaya" give "Kaya", not " Kaya". The second line of the row comes from
        // ogrenciSatiri().
        auto *oge = new QListWidgetItem(QString(o.ad.trimmed() + QLatin1Char(' ') + o.soyad).trimmed() + QLatin1Char('\n')
                                            + pansiyon_izinleri::ogrenciSatiri(o),
                                        liste_);
        kisalan_liste::ipucuVer(oge, oge->text());
        // The id is what ties a row to the student; ticking, filtering and gorunenler() all read
        // it from here.
        oge->setData(Qt::UserRole, o.id);
        // Without ItemIsSelectable a row can be ticked but not selected, so the tick is the only
        // mark a row carries.
        oge->setFlags(Qt::ItemIsEnabled | Qt::ItemIsUserCheckable);
        oge->setCheckState(Qt::Unchecked);
    }
    // Connected after the rows are filled, since setting their data, flags and tick would
    // otherwise call ogrenciSec() for each one.
    connect(liste_, &QListWidget::itemChanged, this, [this](QListWidgetItem *oge) {
        ogrenciSec(oge->data(Qt::UserRole).toString(), oge->checkState() == Qt::Checked);
    });
    govde->addWidget(liste_);
    kaydet_ = new AnaButon(QString(), Ikon::onay, sayfa);
    kaydet_->setObjectName(QStringLiteral("kaydet"));
    connect(kaydet_, &QAbstractButton::clicked, this, [this] { kaydet(); });
    govde->addWidget(kaydet_);
    govde->addSpacing(24);

    // Pills are added in the order of izinTurleri_ with nothing before them, so a pill's layout
    // index equals the index of its type. insa() relies on this.
    for (const IzinSecenegi &t : std::as_const(izinTurleri_)) {
        auto *cip = new SelectPill(t.ad, QColor::fromRgba(AppTheme::vurgu), t.id == durum_.izinTuru, std::nullopt, cipler);
        cip->setObjectName(QStringLiteral("izin_turu"));
        const QString id = t.id;
        connect(cip, &QAbstractButton::clicked, this, [this, id] { izinTuruSec(id); });
        turCipleri_->addWidget(cip);
    }
    // The stretch comes last and takes the index after the final pill, which keeps the pill
    // indexes matching the types.
    turCipleri_->addStretch();
    // The first refresh has to wait until here because insa() touches widgets from every part of
    // the form.
    insa();
}

void IzinFormu::kapat()
{
    // A page lying over a section is taken off its stack; a form standing as its own window is
    // closed. As the first screen of a section it stays where it is.
    if (BolumYigini *y = BolumYigini::bul(this); y && y->ilkEkran() != this)
        BolumYigini::sayfaKapat(this);
    else if (isWindow())
        close();
}

void IzinFormu::izinTuruSec(const QString &id)
{
    durum_.izinTuru = id;
    insa();
}

void IzinFormu::donusBelliAyarla(bool belli)
{
    durum_.donusBelli = belli;
    // Needed when the call comes from code rather than from the box. setChecked() then emits
    // toggled and enters this method again, where the values agree and the recursion ends.
    if (donusBelli_->isChecked() != belli)
        donusBelli_->setChecked(belli);
    insa();
}

void IzinFormu::ogrenciSec(const QString &id, bool secili)
{
    durum_.isaretle(id, secili);
    // All rows are brought in line with the state, not just the one clicked. This makes calls from
    // code show up in the list, and two rows with the same id get the same tick.
    for (int i = 0; i < liste_->count(); ++i) {
        QListWidgetItem *oge = liste_->item(i);
        const Qt::CheckState istenen = durum_.secili.contains(oge->data(Qt::UserRole).toString()) ? Qt::Checked
                                                                                                  : Qt::Unchecked;
        if (oge->checkState() != istenen) {
            // Without the blocker, setCheckState() would emit itemChanged and call ogrenciSec()
            // again from inside this loop.
            const QSignalBlocker dur(liste_);
            oge->setCheckState(istenen);
        }
    }
    insa();
}

QCoro::Task<> IzinFormu::tarihSec(bool donus)
{
    QPointer<IzinFormu> ben(this);
    // The return day has its own lower bound and starting day, taken from the state; the departure
    // cannot lie before `bugun`. Both share the upper bound sonGun().
    const QDate ilk = donus ? durum_.donusIlkGunu() : durum_.bugun;
    const QDate baslangic = donus ? durum_.donusBaslangici() : durum_.basTarih;
    const QString yardim = donus ? QStringLiteral("DÖNÜŞ GÜNÜ") : QStringLiteral("AYRILIŞ GÜNÜ");
    const std::optional<QDate> secilen = co_await tarih_secici::sec(this, ilk, durum_.sonGun(), baslangic, yardim);
    // The form may have been destroyed while the picker was open, and a cancelled picker gives no
    // date. Either way nothing is changed.
    if (!ben || !secilen)
        co_return;
    if (donus)
        ben->durum_.donusTarih = *secilen;
    else
        ben->durum_.basTarihiSec(*secilen);
    ben->insa();
}

QStringList IzinFormu::gorunenler() const
{
    QStringList s;
    for (int i = 0; i < liste_->count(); ++i) {
        if (!liste_->item(i)->isHidden())
            s.append(liste_->item(i)->data(Qt::UserRole).toString());
    }
    return s;
}

QString IzinFormu::secimBasligi() const
{
    return secimBasligi_->metin();
}

bool IzinFormu::donusUyarisiGorunur() const
{
    // isHidden() reads the box's own flag. isVisible() would also be false whenever the form
    // itself is not on screen.
    return !donusUyarisi_->isHidden();
}

void IzinFormu::listeyiSuz()
{
    // The matching ids are gathered in a set first, so each row needs one lookup instead of a walk
    // through the results.
    QSet<QString> gorunen;
    for (const Ogrenci &o : pansiyon_izinleri::formAramasi(ogrenciler_, arama_->text()))
        gorunen.insert(o.id);
    // Ticked students stay ticked while the search hides them.
    for (int i = 0; i < liste_->count(); ++i)
        liste_->item(i)->setHidden(!gorunen.contains(liste_->item(i)->data(Qt::UserRole).toString()));
}

void IzinFormu::insa()
{
    for (SelectPill *c : turCipleri_->parentWidget()->findChildren<SelectPill *>()) {
        // findChildren() promises nothing about types, so the layout position is what links a pill
        // to its entry in izinTurleri_.
        const qsizetype i = turCipleri_->indexOf(c);
        if (i >= 0 && i < izinTurleri_.size())
            c->setSecili(izinTurleri_[i].id == durum_.izinTuru);
    }
    basGun_->setText(pansiyon_izinleri::formGunu(durum_.basTarih));
    donusGun_->setText(pansiyon_izinleri::formGunu(durum_.donusTarih));
    donusAciklamasi_->setText(durum_.donusBelli ? QStringLiteral("Dönüş yoklamasından itibaren öğrenci pansiyonda sayılır.")
                                                : QStringLiteral("İzin, \"Döndü\" denene kadar sürer."));
    donusKarti_->setVisible(durum_.donusBelli);
    donusUyarisi_->setVisible(!durum_.donusGecerli());
    auto *yeni = new SectionLabel(QStringLiteral("Öğrenciler (") + QString::number(durum_.secili.size())
                                      + QStringLiteral(" seçili)"),
                                  std::nullopt, nullptr, secimBasligi_->parentWidget());
    secimBasligi_->parentWidget()->layout()->replaceWidget(secimBasligi_, yeni);
    secimBasligi_->deleteLater();
    // The member must move to the new label, since secimBasligi() and the next insa() use it and
    // the old label is about to be deleted.
    secimBasligi_ = yeni;
    kaydet_->setText(pansiyon_izinleri::formDugmesi(durum_.secili.size()));
    kaydet_->setAccessibleName(kaydet_->text());
    kaydet_->setMesgul(kaydediliyor_);
}

QCoro::Task<> IzinFormu::kaydet()
{
    // A second click while a request is under way ends here, so one form does not send the same
    // leave twice at once.
    if (kaydediliyor_)
        co_return;
    if (durum_.secili.isEmpty()) {
        ortak::bildir(this, QStringLiteral("En az bir öğrenci seçin."), true);
        co_return;
    }
    if (!durum_.donusGecerli()) {
        ortak::bildir(this, QStringLiteral("Dönüş, ayrılıştan sonra olmalı."), true);
        co_return;
    }
    QPointer<IzinFormu> ben(this);
    kaydediliyor_ = true;
    insa();
    // The body is built before the wait, so edits made while the request runs do not change what
    // is sent.
    const Json govde = durum_.govde(not_->text());
    std::optional<QString> hata;
    try {
        auto cagri = [govde](ApiIstemcisi &api) { return api.post(QStringLiteral("/v1/pansiyon/izinler"), govde); };
        const Json cevap = co_await ButunKayit::gorulmedenYaz(oturum_, cagri);
        if (ben) {
            // The count in the answer is used only if it is an integer: {"adet": 3} reports 3,
            // while a missing "adet" or the text "3" falls back to the number of ticked students.
            const auto adet = cevap.find("adet");
            const qsizetype sayi = adet != cevap.end() && adet->is_number_integer() ? adet->get<qsizetype>()
                                                                                    : ben->durum_.secili.size();
            ortak::bildir(ben, QString::number(sayi) + QStringLiteral(" öğrenciye izin verildi."));
            *ben->sonuc_ = true;
            ben->kaydediliyor_ = false;
            // The flag behind sonuc_ is set before closing, so it is already true when the page
            // goes away.
            ben->kapat();
            co_return;
        }
    } catch (const std::exception &h) {
        // Only the text is kept here; it is shown further down, once it is known that the form
        // still exists.
        hata = api::hataMetni(h);
    }
    if (!ben)
        co_return;
    if (hata)
        ortak::bildir(ben, *hata, true);
    // Clearing the flag lets the next click through the test at the top, and insa() takes the
    // button out of its busy look. The ticks, days and note stay for another try.
    ben->kaydediliyor_ = false;
    ben->insa();
}
