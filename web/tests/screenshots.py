"""Remakes the README's pictures of the page: the three reports on one input,
typed and clicked as a person would, at the window's designed size and on a
375-px phone, in Debian's headless Chromium.

    python3 screenshots.py SITE_DIR DESKTOP_PNG PHONE_PNG
"""

import sys

import browser
from selenium.webdriver.common.by import By
from selenium.webdriver.support.ui import WebDriverWait


def picture(driver, origin, width, height, scale, png):
    driver.execute_cdp_cmd("Emulation.setDeviceMetricsOverride", {
        "width": width, "height": height, "deviceScaleFactor": scale, "mobile": width < 595})
    driver.get(origin + "/index.html")
    WebDriverWait(driver, 10).until(lambda d: d.execute_script("return core !== null"))
    for label, text in [("Ведите исходную строку:", "барабан на баране"),
                        ("Ведите искомую подстроку:", "баран")]:
        driver.find_element(By.XPATH, f"//label[normalize-space()='{label}']/following::input[1]"
                            ).send_keys(text)
    for caption in ["Простой поиск", "Бауэр-Мур", "Кнут-Морис-Пратт"]:
        driver.find_element(By.XPATH, f"//button[normalize-space()='{caption}']").click()
    # The box scrolls its newest line into view; the picture shows the first.
    driver.execute_script("document.activeElement.blur(); window.scrollTo(0, 0);"
                          "document.querySelector('textarea').scrollTop = 0")
    driver.save_screenshot(png)


def main():
    if len(sys.argv) != 4:
        sys.exit(__doc__)
    site, desktop, phone = sys.argv[1:]
    server, origin = browser.serve(site)
    chromium = browser.Chromium()
    try:
        picture(chromium.driver, origin, 595, 482, 1, desktop)  # the client area as designed
        picture(chromium.driver, origin, 375, 667, 1, phone)
    finally:
        chromium.quit()
        server.shutdown()


if __name__ == "__main__":
    main()
