#pragma once

#include <QWidget>

// The administration section's page until its own screen arrives: the
// student list, the class promotion and the new-student form, the photo
// panel and the ordered-name editors of the school settings.
class YonetimGeciciSayfasi : public QWidget
{
    Q_OBJECT
public:
    explicit YonetimGeciciSayfasi(QWidget *ebeveyn = nullptr);
};
