/*
 * Lets the user add or edit a lesson assignment: lesson, distribution, section groups, teachers,
 * rooms and whether it stays out of the timetable. The choices live in secim_, not in the widgets:
 * each control writes its change there, and the chip areas are filled from it. Typing in a search
 * field stores a search key and rebuilds the matching chips. tamam() asks secim_ for the finished
 * assignment and either closes the dialog or shows the error. goster() opens the dialog and gives
 * the result to the caller as a task.
 */
#include "ekranlar/ders_programi/atama_penceresi.h"

#include "bilesenler/cip_akisi.h"
#include "bilesenler/cizelge_ogeleri.h"
#include "bilesenler/ortak.h"
#include "cekirdek/ders_programi/ders_programi_modeli.h"
#include "ekranlar/ders_programi/ders_cizelgesi_pencereleri.h"
#include "theme/app_theme.h"

#include <QCheckBox>
#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>

namespace {

// The width the chips have inside the dialog's scrolling column.
constexpr int kCipGenisligi = AtamaPenceresi::genislik - 20;

QLabel *baslik(const QString &metin, QWidget *ebeveyn)
{
    QLabel *e = ortak::etiket(metin, AppTheme::yazi(13.5, 700), ortak::TemaRengi::yazi, ebeveyn);
    e->setWordWrap(true);
    return e;
}

QLineEdit *aramaAlani(const QString &ipucu, QWidget *ebeveyn)
{
    auto *a = new QLineEdit(ebeveyn);
    a->setPlaceholderText(ipucu);
    // The field has no label beside it, so screen readers get the hint as its name.
    a->setAccessibleName(ipucu);
    a->setClearButtonEnabled(true);
    a->setMaxLength(80);
    a->setFixedWidth(320);
    a->addAction(ortak::temaIkonu(cizelge_ogeleri::cizici(CizelgeIkonu::ara), ortak::TemaRengi::ikincilYazi), QLineEdit::LeadingPosition);
    return a;
}

// Wraps a chip area in a vertical scroller, which takes ownership of it. The chips follow the
// width of the box, so there is no sideways scrolling; the height is set later by yukseklikVer().
QScrollArea *kutu(CipAkisi *cipler, QWidget *ebeveyn)
{
    auto *k = new QScrollArea(ebeveyn);
    k->setWidgetResizable(true);
    k->setFrameShape(QFrame::NoFrame);
    k->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    k->setWidget(cipler);
    return k;
}

} // namespace

AtamaPenceresi::AtamaPenceresi(QWidget *ebeveyn, const Okul &okul, const Atama *atama, const QStringList &ilkGruplar)
    : QDialog(ebeveyn), okul_(okul), secim_(okul, atama, ilkGruplar)
{
    setObjectName(QStringLiteral("atama_penceresi"));
    QVBoxLayout *d = ders_cizelgesi_pencereleri::cerceve(
        this, atama ? QStringLiteral("Ders atamasını düzenle") : QStringLiteral("Ders ataması ekle"), genislik);
    // The controls belong to the widget that carries the layout returned by cerceve(), not to the
    // dialog itself.
    QWidget *icerik = d->parentWidget();
    // Sorts the groups by section once, so that a rebuild during typing need not go through every
    // group. The lists hold pointers into okul.gruplar: the okul passed in must outlive the dialog
    // and its groups must not change meanwhile.
    for (const auto &[id, g] : okul.gruplar)
        subeGruplari_[g.sube].append(&g);

    // 1. The lesson and the distribution.
    auto *ust = new QHBoxLayout;
    ders_ = new QComboBox(icerik);
    ders_->setObjectName(QStringLiteral("ders"));
    ders_->setPlaceholderText(QStringLiteral("Ders"));
    ders_->setAccessibleName(QStringLiteral("Ders"));
    // Its width is not worked out from thousands of lesson names.
    ders_->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    ders_->setMinimumContentsLength(24);
    for (const auto &[id, metin] : secim_.dersSecenekleri())
        ders_->addItem(metin, id);
    // An index of -1 shows the placeholder. That happens for a new assignment without a lesson,
    // and also when findData() does not find the id.
    ders_->setCurrentIndex(secim_.ders ? ders_->findData(*secim_.ders) : -1);
    // activated comes from the user's choice alone, so the setCurrentIndex() above does not write
    // back into secim_. The id is read from the item data, as the visible text is only a label.
    connect(ders_, &QComboBox::activated, this, [this](int i) { secim_.ders = ders_->itemData(i).toString(); });
    ust->addWidget(ders_, 3, Qt::AlignBottom);
    auto *dagilimKutusu = new QVBoxLayout;
    dagilimKutusu->setSpacing(2);
    QLabel *dagilimEtiketi = ortak::etiket(QStringLiteral("Dağılım (ör. 221, 8, 10+2)"), AppTheme::yazi(11.5, 600),
                                           ortak::TemaRengi::ikincilYazi, icerik);
    // The limit below leaves room to spare: a hundred ones joined by 99 plus signs take 199 of the
    // 300 characters.
    dagilim_ = new QLineEdit(secim_.dagilim, icerik);
    dagilim_->setObjectName(QStringLiteral("dagilim"));
    // A hundred cards of one period written with "+" between them.
    dagilim_->setMaxLength(300);
    dagilim_->setAccessibleName(dagilimEtiketi->text());
    dagilimEtiketi->setBuddy(dagilim_);
    // The text is stored as typed, since a half-written distribution such as "10+" is normal while
    // editing.
    connect(dagilim_, &QLineEdit::textChanged, this, [this](const QString &m) { secim_.dagilim = m; });
    dagilimKutusu->addWidget(dagilimEtiketi);
    dagilimKutusu->addWidget(dagilim_);
    ust->addLayout(dagilimKutusu, 2);
    d->addLayout(ust);

    // 2. Sections and their groups.
    d->addSpacing(6);
    d->addWidget(baslik(QStringLiteral("Şube ve grup (birden çok seçilirse birleşik ders; hiç seçilmezse sınıfsız görev)"), icerik));
    subeArama_ = aramaAlani(QStringLiteral("Şube ara"), icerik);
    subeArama_->setObjectName(QStringLiteral("sube_ara"));
    // The search text goes through adAnahtari() before it is stored, and the rows are then rebuilt
    // from secim_. Chosen groups hidden by the search stay chosen, because the choice is not kept
    // in the chips.
    connect(subeArama_, &QLineEdit::textChanged, this, [this](const QString &m) {
        secim_.subeArama = ders_programi_modeli::adAnahtari(m);
        subeleriKur();
    });
    d->addWidget(subeArama_);
    subeler_ = new CipAkisi(CipAkisi::Tur::secim, 130);
    subeler_->setObjectName(QStringLiteral("subeler"));
    // The chip's new state is read back from secim_ after the change instead of being flipped
    // here, so the display follows the stored choice. The rows are not rebuilt for a click.
    connect(subeler_, &CipAkisi::tiklandi, this, [this](const QString &id) {
        secim_.degistir(secim_.gruplar, id);
        subeler_->setSecili(id, secim_.gruplar.contains(id));
        ozetiGuncelle();
    });
    subeKutusu_ = kutu(subeler_, icerik);
    d->addWidget(subeKutusu_);

    // 3. Teachers.
    d->addSpacing(6);
    d->addWidget(baslik(QStringLiteral("Öğretmen(ler) (birlikte giren ikinci öğretmen de seçilebilir)"), icerik));
    ogretmenArama_ = aramaAlani(QStringLiteral("Öğretmen ara"), icerik);
    ogretmenArama_->setObjectName(QStringLiteral("ogretmen_ara"));
    connect(ogretmenArama_, &QLineEdit::textChanged, this, [this](const QString &m) {
        secim_.ogretmenArama = ders_programi_modeli::adAnahtari(m);
        ogretmenleriKur();
    });
    d->addWidget(ogretmenArama_);
    ogretmenler_ = new CipAkisi(CipAkisi::Tur::secim);
    ogretmenler_->setObjectName(QStringLiteral("ogretmenler"));
    // Unlike a section click, this rebuilds the chips, because the choice itself can decide
    // whether a teacher is shown.
    connect(ogretmenler_, &CipAkisi::tiklandi, this, [this](const QString &id) {
        secim_.degistir(secim_.ogretmenler, id);
        // A teacher let go and hidden by the search leaves the chips.
        ogretmenleriKur();
        ozetiGuncelle();
    });
    ogretmenKutusu_ = kutu(ogretmenler_, icerik);
    d->addWidget(ogretmenKutusu_);

    // 4. Room options.
    if (!okul.derslikler.empty()) {
        // Without rooms this block is skipped and derslikler_ has to be null, which is what
        // derslikleriKur() tests.
        d->addSpacing(6);
        d->addWidget(baslik(QStringLiteral("Derslik seçenekleri (bunlardan boş olan birinde; seçilmezse derslik gerekmez)"), icerik));
        derslikler_ = new CipAkisi(CipAkisi::Tur::secim);
        derslikler_->setObjectName(QStringLiteral("derslikler"));
        connect(derslikler_, &CipAkisi::tiklandi, this, [this](const QString &id) {
            secim_.degistir(secim_.derslikler, id);
            derslikler_->setSecili(id, secim_.derslikler.contains(id));
        });
        derslikKutusu_ = kutu(derslikler_, icerik);
        d->addWidget(derslikKutusu_);
    }

    // 5. to 7.
    programDisi_ = new QCheckBox(QStringLiteral("Programa girmez (idarenin elle ya da uzaktan verdirdiği ders)"), icerik);
    programDisi_->setObjectName(QStringLiteral("program_disi"));
    programDisi_->setChecked(secim_.programDisi);
    connect(programDisi_, &QCheckBox::toggled, this, [this](bool b) { secim_.programDisi = b; });
    d->addWidget(programDisi_);
    hata_ = ortak::etiket(QString(), AppTheme::yazi(13.5, 700), QColor::fromRgba(AppTheme::kirmizi), icerik);
    hata_->setObjectName(QStringLiteral("hata"));
    hata_->setWordWrap(true);
    // Stays hidden until tamam() has an error to show.
    hata_->hide();
    d->addWidget(hata_);
    ozet_ = ortak::etiket(QString(), AppTheme::yazi(12.5), ortak::TemaRengi::ikincilYazi, icerik);
    ozet_->setObjectName(QStringLiteral("ozet"));
    d->addWidget(ozet_);
    d->addStretch();

    auto *dugmeler = new QHBoxLayout;
    dugmeler->addStretch();
    QPushButton *vazgec = cizelge_ogeleri::dugme(QStringLiteral("Vazgeç"), DugmeRolu::metin, std::nullopt, this);
    vazgec->setObjectName(QStringLiteral("vazgec"));
    connect(vazgec, &QPushButton::clicked, this, &QDialog::reject);
    QPushButton *tamamDugmesi = cizelge_ogeleri::dugme(QStringLiteral("Tamam"), DugmeRolu::birincil, std::nullopt, this);
    tamamDugmesi->setObjectName(QStringLiteral("tamam"));
    connect(tamamDugmesi, &QPushButton::clicked, this, &AtamaPenceresi::tamam);
    dugmeler->addWidget(vazgec);
    dugmeler->addWidget(tamamDugmesi);
    // The buttons go into the dialog's own layout, below the framed content, so they do not scroll
    // away with it. The cast relies on cerceve() having given the dialog a QVBoxLayout.
    static_cast<QVBoxLayout *>(layout())->addLayout(dugmeler);

    // The first filling waits until here because these methods use the chip areas, their boxes and
    // the summary label, which must exist by then.
    subeleriKur();
    ogretmenleriKur();
    derslikleriKur();
    ozetiGuncelle();
    resize(genislik + 64, 720);
}

void AtamaPenceresi::yukseklikVer(QScrollArea *kutu, CipAkisi *cipler, int enCok)
{
    // The height is worked out for the fixed chip width, as the box has no final width before the
    // dialog is shown. With a limit of 220, chips 100 high give 102, an empty area gives 30 and
    // chips 300 high stop at 220 and scroll. Call it after ayarla(), since the height depends on
    // the chips, and keep enCok at 30 or more, which std::clamp requires.
    kutu->setFixedHeight(std::clamp(cipler->heightForWidth(kCipGenisligi) + 2, 30, enCok));
}

void AtamaPenceresi::subeleriKur()
{
    QList<CipAkisi::Satir> satirlar;
    // Each visible id must exist in okul_.subeler, because the pointer from bul() is used without
    // a test.
    for (const QString &subeId : secim_.gorunenSubeler()) {
        CipAkisi::Satir satir{okul_.subeler.bul(subeId)->ad, {}};
        // A section without groups gets an empty list from value() and so a row with no chips. The
        // group whose bolum is 0 stands for the whole class and is labelled that way; the others
        // show their own name.
        for (const Grup *g : subeGruplari_.value(subeId))
            satir.cipler.append(CipAkisi::Cip{g->id, g->bolum == 0 ? QStringLiteral("Bütün sınıf") : g->ad,
                                              secim_.gruplar.contains(g->id)});
        satirlar.append(satir);
    }
    subeler_->ayarla(satirlar);
    yukseklikVer(subeKutusu_, subeler_, 220);
}

// Puts the teachers in a single untitled row. The selected marks are taken from secim_ again on
// each rebuild, so searching does not lose them.
void AtamaPenceresi::ogretmenleriKur()
{
    CipAkisi::Satir satir;
    for (const QString &id : secim_.gorunenOgretmenler())
        satir.cipler.append(CipAkisi::Cip{id, okul_.ogretmenler.bul(id)->ad, secim_.ogretmenler.contains(id)});
    ogretmenler_->ayarla({satir});
    yukseklikVer(ogretmenKutusu_, ogretmenler_, 160);
}

void AtamaPenceresi::derslikleriKur()
{
    // The constructor calls this for a school without rooms too, where there is nothing to fill.
    if (!derslikler_)
        return;
    CipAkisi::Satir satir;
    for (const auto &[id, r] : okul_.derslikler)
        satir.cipler.append(CipAkisi::Cip{id, r.ad, secim_.derslikler.contains(id)});
    derslikler_->ayarla({satir});
    yukseklikVer(derslikKutusu_, derslikler_, 160);
}

void AtamaPenceresi::ozetiGuncelle()
{
    ozet_->setText(secim_.ozet());
}

void AtamaPenceresi::tamam()
{
    // Each press replaces the earlier result and error, so a message from a failed try disappears
    // once the input is accepted. The dialog closes only with a result in hand; otherwise it stays
    // open with the choices untouched.
    sonuc_ = secim_.tamam();
    hata_->setText(secim_.hata.value_or(QString()));
    hata_->setVisible(secim_.hata.has_value());
    if (sonuc_)
        accept();
}

QCoro::Task<std::optional<Atama>> AtamaPenceresi::goster(QWidget *baglam, const Okul &okul, const Atama *atama,
                                                          QStringList ilkGruplar)
{
    // The parent is the top-level window of baglam, or none when baglam is null. Reading
    // *p.sonuc() relies on tamam() calling accept() only when a result is set. okul is passed by
    // reference, so the caller keeps it alive until the task is finished.
    return cizelge_ogeleri::kabulSonucu<Atama>(new AtamaPenceresi(baglam ? baglam->window() : nullptr, okul, atama, ilkGruplar),
                                               [](const AtamaPenceresi &p) { return *p.sonuc(); });
}
