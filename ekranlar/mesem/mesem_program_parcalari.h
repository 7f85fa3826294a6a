#pragma once

// What the MESEM programme's editors share: the leave question and the
// filtering choice of a lesson, teacher or class.

#include <QComboBox>
#include <QCoro/QCoroTask>
#include <QStringList>

class QCompleter;
class QStringListModel;

namespace mesem_program_parcalari {

// "Program kaydedilmedi": true only when the user chose to leave.
QCoro::Task<bool> kaydetmedenCikilsinMi(QWidget *baglam);

} // namespace mesem_program_parcalari

// An editable choice whose list, while typing, holds the entries whose key
// contains the typed text's key (not only those that begin with it).
class SuzulenSecim : public QComboBox
{
    Q_OBJECT
public:
    SuzulenSecim(const QStringList &girdiler, int enCok, QWidget *ebeveyn = nullptr);
    const QStringList &girdiler() const { return girdiler_; }
    QString metin() const;
    void setMetin(const QString &metin);
    // The entries the typed text leaves, as the list offers them.
    QStringList suzulen() const;
    QCompleter *tamamlayici() const { return tamamlayici_; }

Q_SIGNALS:
    // An entry was picked from a list (its position among the entries).
    void secildi(int i);
    void yazildi(const QString &metin);

protected:
    bool eventFilter(QObject *nesne, QEvent *olay) override;

private:
    void suz(const QString &metin);

    QStringList girdiler_;
    QCompleter *tamamlayici_;
    QStringListModel *model_;
};
