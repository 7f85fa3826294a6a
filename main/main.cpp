/*
 * Prepares the process, then builds the session services and the root view that owns them. The
 * order in main() matters: resources are registered before anything reads them, the default locale
 * is set before the translations that are chosen by it, and the theme setting is loaded before it
 * is applied. The version and device name functions go to the session as callbacks, not as
 * finished values.
 */
#include "main/main.h"

#include "bilesenler/klavye_donusu.h"
#include "bilesenler/tiklama/pencere_duzeni.h"
#include "cekirdek/ortak/api.h"
#include "cekirdek/ortak/depo.h"
#include "cekirdek/ortak/oturum.h"
#include "cekirdek/ortak/program_bilgisi.h"
#include "cekirdek/ortak/sunucu_adresleri.h"
#include "cekirdek/ortak/tema_ayari.h"
#include "main/kavrola.h"
#include "theme/app_theme.h"

#include <QCoreApplication>
#include <QFile>
#include <QLibraryInfo>
#include <QLocale>
#include <QSysInfo>
#include <QTranslator>

// The resources live in a static library: they are registered by hand.
static void varliklariKaydet()
{
    Q_INIT_RESOURCE(varliklar);
}

namespace kavrola::main {

QList<Lisans> &lisanslar()
{
    // Built on the first call and shared from then on, so every caller adds to and reads the same
    // list.
    static QList<Lisans> kayitlar;
    return kayitlar;
}

namespace {

// The host's package information when it gives any, else the build's.
QString surumOku()
{
    QString surum = QCoreApplication::applicationVersion();
    if (surum.isEmpty())
        surum = QStringLiteral(KAVROLA_SURUM);
    // Cuts off a build part: "1.4.2+37" gives "1.4.2", so surum() can add its own build number
    // without doubling it.
    return surum.section(u'+', 0, 0);
}

// The toolkit's own texts (a text field's menu, the standard dialogs'
// buttons) in Turkish, from the toolkit's installed translations. Without
// them those texts stay English; the program runs on.
void takimCevirileriniYukle()
{
    auto *ceviri = new QTranslator(QCoreApplication::instance());
    if (ceviri->load(QLocale(), QStringLiteral("qtbase"), QStringLiteral("_"),
                     QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        QCoreApplication::installTranslator(ceviri);
    else
        delete ceviri;
}

} // namespace

QCoro::Task<QString> surumNumarasi()
{
    co_return surumOku();
}

QCoro::Task<QString> surum()
{
    // A failure of the awaited task is rethrown inside this try, so the caller gets an empty text
    // and no exception.
    try {
        const QString numara = co_await surumNumarasi();
        if (numara.isEmpty())
            co_return QString();
        co_return numara + u'+' + QStringLiteral(KAVROLA_DERLEME_NO);
    } catch (...) {
        co_return QString();
    }
}

QCoro::Task<QString> cihazAdi()
{
    const QString ad = QSysInfo::machineHostName();
    if (ad.isEmpty())
        co_return QStringLiteral("windows");
    co_return ad + QStringLiteral(" (Windows bilgisayar programı)");
}

QWidget *main()
{
    varliklariKaydet();
    AppTheme::yaziTipleriniKaydet();
    lisanslar().append({{QStringLiteral("fonts")}, [] {
                            QFile dosya(QStringLiteral(":/assets/fonts/OFL.txt"));
                            return dosya.open(QIODevice::ReadOnly) ? QString::fromUtf8(dosya.readAll()) : QString();
                        }});
    QLocale::setDefault(QLocale(QLocale::Turkish, QLocale::Turkey));
    takimCevirileriniYukle();

    TemaAyari::ornek().yukle();
    AppTheme::uygula(TemaAyari::ornek().mod() == TemaModu::koyu);
    PencereDuzeni::kur();
    KlavyeDonusu::kur();

    try {
        program_bilgisi::surum = surumOku();
    } catch (...) {
        program_bilgisi::surum.clear();
    }

    Kavrola::Hizmetler hizmetler;
    hizmetler.istemci = std::make_unique<ApiIstemcisi>(sunucu_adresleri::tabanAdresleri());
    hizmetler.gizliDepo = std::make_unique<TelefonGizliDeposu>();
    // The session is built on the heap objects themselves, so moving their owning pointers into
    // Kavrola below does not change their addresses.
    hizmetler.oturum = std::make_unique<Oturum>(*hizmetler.istemci, *hizmetler.gizliDepo, &cihazAdi, &surum);
    // Taken before the move, which leaves hizmetler.oturum null.
    Oturum *oturum = hizmetler.oturum.get();
    auto *kok = new Kavrola(std::move(hizmetler));
    oturum->baslat();
    return kok;
}

} // namespace kavrola::main
