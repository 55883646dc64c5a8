# Build-time settings of the console. Each value is written into the binary
# obfuscated (see tools/envgen) and decoded on first use by Env.
set(TXP_BASE_URL "http://127.0.0.1:8080" CACHE STRING "Base URL of the platform REST server")
set(TXP_ASSET_URL "http://127.0.0.1:8080" CACHE STRING "Base URL of the asset and one-time-code service")
set(TXP_TOKEN_BOX "tarvex_token_box" CACHE STRING "Box holding the session token")
set(TXP_AUTH_BOX "tarvex_auth_box" CACHE STRING "Box holding the signed-in flag")
set(TXP_USER_BOX "tarvex_user_box" CACHE STRING "Box holding the signed-in user")
set(TXP_DOWNLOADS_BOX "tarvex_downloads_box" CACHE STRING "Box holding the download history")
set(TXP_USER_KEY "tarvex_user" CACHE STRING "Key of the user record in the user box")
set(TXP_USER_TOKEN_KEY "tarvex_user_token" CACHE STRING "Key of the token in the token box")
set(TXP_AUTH_STATUS_KEY "auth_status" CACHE STRING "Key of the signed-in flag in the auth box")
set(TXP_ADMIN_APP_ID "txp.admin.console" CACHE STRING "Application id of this console")
set(TXP_BUCKET "tarvex-files" CACHE STRING "Object storage bucket for uploads")
set(TXP_PROFILE_IMAGES_FOLDER "profile_images" CACHE STRING "Bucket folder of profile images")
set(TXP_WORKSPACE_IMAGES_FOLDER "workspace_images" CACHE STRING "Bucket folder of workspace images")

set(TXP_ENV_ENTRIES
  "baseUrl=${TXP_BASE_URL}"
  "assetUrl=${TXP_ASSET_URL}"
  "tokenBox=${TXP_TOKEN_BOX}"
  "authBox=${TXP_AUTH_BOX}"
  "userBox=${TXP_USER_BOX}"
  "downloadsBox=${TXP_DOWNLOADS_BOX}"
  "tarvexUser=${TXP_USER_KEY}"
  "tarvexUserToken=${TXP_USER_TOKEN_KEY}"
  "authStatus=${TXP_AUTH_STATUS_KEY}"
  "adminAppId=${TXP_ADMIN_APP_ID}"
  "tarvexBucket=${TXP_BUCKET}"
  "pofileImagesFolder=${TXP_PROFILE_IMAGES_FOLDER}"
  "workspaceImagesFolder=${TXP_WORKSPACE_IMAGES_FOLDER}")
