"""Remakes the README's pictures of the page: the three reports on one input,
typed and clicked as a person would, at the window's designed size and on a
375-px phone; then the panel with the trace of one of them, a few steps on, at
a desktop's width and on the phone; then the figure "Где идёт работа" of a
longer text; in Debian's headless Chromium.

    python3 screenshots.py SITE_DIR DESKTOP_PNG PHONE_PNG PANEL_PNG PANEL_PHONE_PNG WORK_PNG
"""

import sys

import browser
from selenium.webdriver.common.by import By
from selenium.webdriver.support.ui import WebDriverWait


def picture(driver, origin, width, height, scale, png, steps=None):
    """With `steps`, the picture is of the panel: Boyer-Moore's trace, that many
    steps on."""
    driver.execute_cdp_cmd("Emulation.setDeviceMetricsOverride", {
        "width": width, "height": height, "deviceScaleFactor": scale, "mobile": width < 595})
    driver.get(origin + "/index.html")
    WebDriverWait(driver, 10).until(lambda d: d.execute_script("return core !== null"))
    for label, text in [("Ведите исходную строку:", "барабан на баране"),
                        ("Ведите искомую подстроку:", "баран")]:
        element = driver.find_element(By.XPATH, f"//label[normalize-space()='{label}']")
        driver.execute_script("return arguments[0].control", element).send_keys(text)
    def press(caption):
        driver.find_element(By.XPATH, f"//button[normalize-space()='{caption}']").click()

    for caption in ["Простой поиск", "Бауэр-Мур", "Кнут-Морис-Пратт"]:
        press(caption)
    if steps is not None:
        press("Бауэр-Мур")
        for _ in range(steps):
            press("Вперёд")
        driver.execute_script("document.activeElement.blur();"
                              "document.getElementById('panel').scrollIntoView()")
        driver.save_screenshot(png)
        return
    # The box scrolls its newest line into view; the picture shows the first.
    driver.execute_script("document.activeElement.blur(); window.scrollTo(0, 0);"
                          "document.querySelector('textarea').scrollTop = 0")
    if width >= 595:
        # The window alone, at its designed size: the panel below it makes
        # the page scroll.
        driver.find_element(By.ID, "Form1").screenshot(png)
    else:
        driver.save_screenshot(png)


def work_picture(driver, origin, png):
    """The figure for a text of some length, Boyer-Moore's trace on the panel."""
    driver.execute_cdp_cmd("Emulation.setDeviceMetricsOverride", {
        "width": 1100, "height": 900, "deviceScaleFactor": 1, "mobile": False})
    driver.get(origin + "/index.html")
    WebDriverWait(driver, 10).until(lambda d: d.execute_script("return core !== null"))
    driver.execute_script(
        "document.getElementById('edtStart').value = arguments[0];"
        "document.getElementById('edtPoisk').value = arguments[1];",
        "барабан на баране " * 30 + "баран забрался на барабан", "баран забрался")
    driver.find_element(By.XPATH, "//button[normalize-space()='Бауэр-Мур']").click()
    work = driver.find_element(By.ID, "work")
    driver.execute_script("document.activeElement.blur(); arguments[0].scrollIntoView()", work)
    work.screenshot(png)


def main():
    if len(sys.argv) != 7:
        sys.exit(__doc__)
    site, desktop, phone, panel, panel_phone, work = sys.argv[1:]
    server, origin = browser.serve(site)
    chromium = browser.Chromium()
    try:
        picture(chromium.driver, origin, 620, 700, 1, desktop)  # the window as designed
        picture(chromium.driver, origin, 375, 667, 1, phone)
        picture(chromium.driver, origin, 1100, 560, 1, panel, steps=4)
        picture(chromium.driver, origin, 375, 900, 1, panel_phone, steps=4)
        work_picture(chromium.driver, origin, work)
    finally:
        chromium.quit()
        server.shutdown()


if __name__ == "__main__":
    main()
