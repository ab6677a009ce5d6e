#include "components/nimbocheckbox/nimbocheckbox.h"

TNimboCheckBox::TNimboCheckBox(QWidget *owner) : QWidget(owner) {}
