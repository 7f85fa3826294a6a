#include "ekranlar/mesem/mesem_program_parcalari.h"

#include "bilesenler/kutular.h"
#include "cekirdek/mesem/mesem_program_taslagi.h"

#include <QCompleter>
#include <QLineEdit>
#include <QStringListModel>

namespace mesem_program_parcalari {

QCoro::Task<bool> kaydetmedenCikilsinMi(QWidget *baglam)
{
    co_return co_await ortak::sor(baglam, QStringLiteral("Program kaydedilmedi"),
                                  QStringLiteral("Kaydedilmemiş değişiklik var. Çıkarsanız kaybolur."),
                                  QStringLiteral("Geri dön"), QStringLiteral("Kaydetmeden çık"));
}

} // namespace mesem_program_parcalari

SuzulenSecim::SuzulenSecim(const QStringList &girdiler, int enCok, QWidget *ebeveyn)
    : QComboBox(ebeveyn), girdiler_(girdiler)
{
    setEditable(true);
    setInsertPolicy(QComboBox::NoInsert);
    setMaxVisibleItems(10);
    addItems(girdiler);
    setCurrentIndex(-1);
    lineEdit()->setMaxLength(enCok);
    model_ = new QStringListModel(girdiler, this);
    tamamlayici_ = new QCompleter(model_, this);
    tamamlayici_->setCompletionMode(QCompleter::UnfilteredPopupCompletion);
    tamamlayici_->setCaseSensitivity(Qt::CaseSensitive);
    setCompleter(tamamlayici_);
    connect(lineEdit(), &QLineEdit::textEdited, this, [this](const QString &m) {
        suz(m);
        Q_EMIT yazildi(m);
        if (!model_->stringList().isEmpty() && hasFocus())
            tamamlayici_->complete();
    });
    connect(tamamlayici_, qOverload<const QString &>(&QCompleter::activated), this, [this](const QString &m) {
        const qsizetype i = girdiler_.indexOf(m);
        if (i >= 0)
            Q_EMIT secildi(int(i));
    });
    connect(this, qOverload<int>(&QComboBox::activated), this, [this](int i) {
        if (i >= 0 && i < girdiler_.size())
            Q_EMIT secildi(i);
    });
}

QString SuzulenSecim::metin() const
{
    return lineEdit()->text();
}

void SuzulenSecim::setMetin(const QString &metin)
{
    lineEdit()->setText(metin);
}

void SuzulenSecim::suz(const QString &metin)
{
    model_->setStringList(mesem_program::suz(girdiler_, metin));
}

QStringList SuzulenSecim::suzulen() const
{
    return model_->stringList();
}
